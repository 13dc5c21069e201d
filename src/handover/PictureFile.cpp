/*
 * Encodes a drawn screen as PNG or bitmap bytes and names each format's file extension.
 */
#include "handover/PictureFile.h"

#include "bitmap/BitmapFile.h"
#include "handover/PngFile.h"
#include "screens/Canvas.h"

std::string EncodePicture(const Canvas& canvas, PictureFormat format)
{
    if (format == PictureFormat::Png)
        return PngFileBytes({canvas.Width(), canvas.Height(), canvas.Indices(), canvas.Colours()});
    // Any other format is a bitmap built from the canvas's RGB pixels through a DIB; a failure at
    // either step gives an empty string.
    const std::optional<DibBlock> dib = BitmapToDib(RgbBitmap(canvas.Width(), canvas.Height(), canvas.Pixels()));
    const std::optional<std::vector<std::uint8_t>> bytes = dib ? DibFileBytes(*dib) : std::nullopt;
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

const char* PictureExtension(PictureFormat format)
{
    return format == PictureFormat::Png ? ".png" : ".bmp";
}
