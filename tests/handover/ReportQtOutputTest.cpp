// The report puts its pictures into the PDF that Qt writes by finding, in
// Qt's bytes, the object of each stand-in image and the trailer. These are
// the bytes of the Qt version the build accepts (see the top CMakeLists):
// any other output fails here before a report could go wrong.
#include "handover/ReportDevice.h"
#include "handover/ReportImageObjects.h"
#include "data/CardGuard.h"
#include "support/TempCard.h"

#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

// Numbers that change with the document (object numbers, offsets, lengths) as "#".
std::string WithoutNumbers(const std::string& text)
{
    return std::regex_replace(text, std::regex("[0-9]+"), "#");
}

ReportImage Picture()
{
    ReportImage image;
    image.width = 8;
    image.height = 1;
    image.entries = "/ColorSpace /DeviceGray\n/BitsPerComponent 1\n";
    image.samples = std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9); // one zero byte
    image.key = "one";
    return image;
}

TEST(ReportQtOutput, TheStandInAndTheTrailerAreAsQtWritesThem)
{
    TempCard card;
    TempCard out;
    ReportDevice device(out.Path("report.pdf"), CardGuard(card.Root()));
    ReportImageObjects images(device, out.Root());
    std::string afterImage;
    {
        QPdfWriter writer(&device);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        QPainter painter(&writer);
        images.Draw(painter, QRectF(10, 10, 80, 10), Picture());
        afterImage = std::string(device.Tail());
        ASSERT_TRUE(painter.end());
    }
    const std::string tail(device.Tail());
    const int number = LastImageObject(afterImage);
    ASSERT_GT(number, 0) << afterImage;
    const std::size_t object = afterImage.rfind("\n" + std::to_string(number) + " 0 obj");
    ASSERT_NE(object, std::string::npos) << afterImage;
    const std::string dictionary = afterImage.substr(object, afterImage.find("stream", object) - object);
    EXPECT_EQ(WithoutNumbers(dictionary), "\n# # obj\n<<\n/Type /XObject\n/Subtype /Image\n/Width #\n/Height #\n"
                                          "/BitsPerComponent #\n/ColorSpace /DeviceGray\n/Length # # R\n"
                                          "/Filter /FlateDecode\n>>\n")
        << dictionary;
    const std::size_t trailer = tail.rfind("trailer");
    ASSERT_NE(trailer, std::string::npos) << tail;
    EXPECT_EQ(WithoutNumbers(tail.substr(trailer)),
              "trailer\n<<\n/Size # \n/Info # # R\n/Root # # R\n>>\nstartxref\n# \n%%EOF\n")
        << tail.substr(trailer);
    EXPECT_EQ(images.Finish(), 0);
    EXPECT_EQ(device.Commit(), 0);
    const std::string pdf = out.Path("report.pdf");
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0);
    // The page shows the picture, not its one-pixel stand-in.
    std::string list;
    if (std::FILE* pipe = ::popen(("pdfimages -list '" + pdf + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            list.append(buffer, n);
        ::pclose(pipe);
    }
    EXPECT_TRUE(std::regex_search(list, std::regex("\\n +1 +0 +image +8 +1 +gray +1 +1 "))) << list;
}

} // namespace
