// Keeping what the screen area shows: as a bitmap file or on the clipboard.
#include "app/window/ScreenCapture.h"

#include "app/window/SavePlace.h"
#include "data/CardGuard.h"
#include "data/CardText.h"
#include "data/FileError.h"
#include "data/Messages.h"
#include "bitmap/BitmapFile.h"
#include "bitmap/FileNames.h"
#include "screens/TextCodec.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <cerrno>

namespace viewer::window {

namespace {

const char* const kSaveTitle = "名前を付けて保存";
// The longest name a folder holds, in bytes, less the ".bmp" the dialog adds.
constexpr std::size_t kNameBytes = kMaxFileNameBytes - 4;

// The shown data name, trimmed, as a file name by the rule the export follows
// too; empty when there is no data name, so the user types one.
QString SaveNameOf(std::string_view caption)
{
    const std::string_view name = Trim(caption);
    if (name.empty())
        return {};
    return QString::fromStdString(SafeFileName(DecodeCardText(name), kNameBytes));
}

// The grabbed pixels at the depth they were captured at: 8 bits with their
// colour table where the display has 256 colours or fewer, else 32 bits.
DeviceBitmap BitmapOfCapture(const QPixmap& capture)
{
    const bool indexed = capture.depth() <= 8;
    const QImage image = capture.toImage().convertToFormat(indexed ? QImage::Format_Indexed8
                                                                   : QImage::Format_RGB32);
    DeviceBitmap bitmap;
    bitmap.width = image.width();
    bitmap.height = image.height();
    bitmap.bitCount = indexed ? 8 : 32;
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * bitmap.bitCount / 8;
    bitmap.rows.reserve(rowBytes * image.height());
    for (int y = 0; y < image.height(); ++y)
        bitmap.rows.insert(bitmap.rows.end(), image.constScanLine(y), image.constScanLine(y) + rowBytes);
    for (QRgb colour : image.colorTable())
        bitmap.colours.push_back(colour & 0xFFFFFF);
    return bitmap;
}

// 0 when the file is written, else the errno of the failure (or
// kErrorInsideCard: never into the card).
int WriteCapture(const QPixmap& capture, const QString& path, const CardGuard& card)
{
    const std::optional<DibBlock> dib = BitmapToDib(BitmapOfCapture(capture));
    if (!dib)
        return EINVAL;
    int error = 0;
    return WriteDibFile(QFile::encodeName(path).toStdString(), *dib, &error, &card) ? 0 : error;
}

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ScreenCapture::ScreenCapture(QWidget& window, const QWidget& area, Messages& messages, SavePlace& place,
                             std::function<void()> refresh)
    : m_window(window), m_area(area), m_messages(messages), m_place(place), m_refresh(std::move(refresh))
{
}

void ScreenCapture::SaveToFile(std::string_view caption, const CardGuard& card)
{
    QFileDialog dialog(&m_window, QString::fromUtf8(kSaveTitle), QDir(m_place.Folder()).filePath(SaveNameOf(caption)));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    dialog.setNameFilters({QStringLiteral("ビットマップ(*.bmp)"), QStringLiteral("すべて (*.*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    int error = 0;
    {
        WaitCursor wait;
        m_refresh();
        error = WriteCapture(Capture(), path, card);
    }
    if (error == 0)
        m_place.Remember(path);
    else
        m_messages.ShowMessage(FileErrorText(FileErrorCauseFromErrno(error), path.toStdString()));
}

void ScreenCapture::CopyToClipboard()
{
    m_refresh();
    QGuiApplication::clipboard()->setImage(Capture().toImage());
}

// The whole window is grabbed and then cut, so that at fractional scales
// every edge falls on the device pixel it falls on in the window.
QPixmap ScreenCapture::Capture() const
{
    const QPixmap window = m_window.grab();
    const qreal ratio = window.devicePixelRatio();
    const QRect area(m_area.mapTo(&m_window, QPoint(0, 0)), m_area.size());
    const QRect device(QPoint(qRound(area.left() * ratio), qRound(area.top() * ratio)),
                       QPoint(qRound((area.right() + 1) * ratio) - 1, qRound((area.bottom() + 1) * ratio) - 1));
    return window.copy(device);
}

} // namespace viewer::window
