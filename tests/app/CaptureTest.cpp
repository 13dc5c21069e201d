// Saving the screen area to a bitmap file and copying it to the clipboard.
#include "ViewerFixture.h"

#include "data/FileError.h"
#include "support/FileSizeLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <QFileInfo>

#include <functional>
#include <unistd.h>

using viewer::window::ScreenView;

namespace {

// Runs `answer` on the modal dialog of type T as soon as it is open.
template <typename T> void WhenOpen(std::function<void(T*)> answer)
{
    // A zero timer fires once the event loop runs again, which happens inside the modal dialog's
    // exec, so the dialog is already active then.
    QTimer::singleShot(0, [answer] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

// What the save dialog offered when it opened.
struct Offer {
    QString title;
    QString folder;
    QString name;
    QStringList filters;
    QString suffix;
    bool saving = false;
    bool asksBeforeReplacing = false;
};

// asksBeforeReplacing is the inverse of the DontConfirmOverwrite option. The offered name is read
// from the dialog's line edit named "fileNameEdit".
Offer OfferOf(QFileDialog* dialog)
{
    return {dialog->windowTitle(),
            dialog->directory().absolutePath(),
            dialog->findChild<QLineEdit*>("fileNameEdit")->text(),
            dialog->nameFilters(),
            dialog->defaultSuffix(),
            dialog->acceptMode() == QFileDialog::AcceptSave,
            !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
}

class CaptureTest : public ViewerTest {
protected:
    // Opens the save dialog with Ctrl+S's command; types `path` and saves, or
    // cancels for an empty path. Confirms replacing an existing file.
    Offer Save(const QString& path)
    {
        Offer offer;
        // This is scheduled before the trigger because the trigger blocks in the dialog's exec.
        // The lambda holds `offer` by reference and fills it before the trigger returns.
        WhenOpen<QFileDialog>([&offer, path](QFileDialog* dialog) {
            offer = OfferOf(dialog);
            // reject returns void, so returning its call is allowed and ends the answer there.
            if (path.isEmpty())
                return dialog->reject();
            // The Yes answer is queued before Return is pressed, because pressing Return is what
            // opens the replace question modally.
            if (QFileInfo::exists(path))
                WhenOpen<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
            QLineEdit* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setText(path);
            // Return in the name field accepts the dialog with the typed path.
            QTest::keyClick(name, Qt::Key_Return);
        });
        Child<QAction>("actionSaveScreen")->trigger();
        return offer;
    }

    // The screen area as the window shows it now.
    QImage ScreenArea() const
    {
        const QWidget* frame = Child<QWidget>("m_screenAreaFrame");
        // The frame's origin is mapped into window coordinates because grab() pictures the whole
        // window.
        const QRect area(frame->mapTo(m_window.get(), QPoint(0, 0)), frame->size());
        // The image is converted to RGB32 so that comparing it with a loaded bitmap does not fail
        // on pixel format alone.
        return m_window->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
    }

    // Where the saves go: outside the card, which is only ever read.
    TempCard m_saves;
};

QImage LoadBitmap(const QString& path)
{
    return QImage(path, "BMP").convertToFormat(QImage::Format_RGB32);
}

TEST_F(CaptureTest, SavedFileHoldsTheScreenAreaAsShown)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    // The path is typed without an extension, and the file is read back as "kept.bmp", so the
    // dialog's default suffix is what completes the name.
    const QString path = QString::fromStdString(m_saves.Path("kept"));
    m_window->setFocus();
    const Offer offer = Save(path);

    EXPECT_EQ(offer.title, "名前を付けて保存");
    EXPECT_EQ(offer.name, "level1");
    EXPECT_EQ(offer.filters, QStringList({"ビットマップ(*.bmp)", "すべて (*.*)"}));
    EXPECT_EQ(offer.suffix, "bmp");
    EXPECT_TRUE(offer.saving);
    EXPECT_TRUE(offer.asksBeforeReplacing);
    // After the save, no message has been shown, no busy cursor is left, and focus is back on the
    // tree.
    EXPECT_TRUE(m_messages.m_shown.empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(m_window->focusWidget(), Tree());

    const QImage saved = LoadBitmap(path + ".bmp");
    const QWidget* frame = Child<QWidget>("m_screenAreaFrame");
    ASSERT_EQ(saved.size(), frame->size());
    EXPECT_EQ(saved, ScreenArea()); // the labels around the screen too
    const QPoint screenAt = Child<ScreenView>("m_screen")->geometry().topLeft() - frame->geometry().topLeft();
    // The 320×240 screen sits inside the frame at its own offset, and the saved picture matches it
    // exactly.
    EXPECT_EQ(saved.copy(QRect(screenAt, QSize(320, 240))), ShownPicture());
    QFile file(path + ".bmp");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A BMP header is 54 bytes. Byte 10 holds the low byte of the pixel data offset, so 54 means
    // no colour table, and byte 28 holds the bits per pixel.
    const QByteArray header = file.read(54);
    EXPECT_EQ(header[10], 54); // 32 bits a pixel, no colour table
    EXPECT_EQ(header[28], 32);
}

TEST_F(CaptureTest, DialogOpensInTheLastSaveFolderElsePicturesElseHome)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const QString home = QDir::homePath();
    // The three folder rules are checked in order: no Pictures folder offers home, then Pictures
    // once it exists, then the folder of the last save, which takes precedence over both. Pictures
    // is removed again so that later tests start without it.
    QDir(home + "/Pictures").removeRecursively();
    EXPECT_EQ(Save("").folder, home);
    QDir().mkpath(home + "/Pictures");
    EXPECT_EQ(Save("").folder, home + "/Pictures");
    const QString elsewhere = QString::fromStdString(m_saves.MakeFolder("elsewhere"));
    Save(elsewhere + "/one.bmp");
    EXPECT_EQ(Save("").folder, elsewhere);
    QDir(home + "/Pictures").removeRecursively();
}

TEST_F(CaptureTest, DefaultNameIsTheTrimmedDataNameAsOneFileName)
{
    // The cases cover a blank-only title, non-ASCII text, separators, a control character, a dot
    // name, reserved characters and device names. The "\x01" literal is split so that the hex
    // escape does not swallow the 'e' that follows it.
    const std::pair<std::string, const char*> cases[] = {
        {"   ", ""},
        {" 東京 ", "東京"},
        {"A/B", "A_B"},
        {"tab\x01" "end", "tab_end"},
        {"..", "_"},
        {"a:b*c?\"<>|\\. ", "a_b_c______"},
        {"con", "con_"},
        {"lpt9", "lpt9_"},
    };
    std::string csv = "h0,h1,h2\n";
    for (const auto& [title, name] : cases)
        csv += MeasurementLine(EncodeCardText(title), "0");
    // The count file lists one record per CSV line, so the ids are consecutive and id++ walks
    // through the cases in order.
    m_card.Write("A/LEVEL/A.cnt", std::to_string(std::size(cases)) + "\n1.00\n");
    m_card.Write("A/LEVEL/A.CSV", csv);
    Start(StartWithFolder(m_card.Root()));
    int id = FirstRecordOf(kindLevel);
    for (const auto& [title, name] : cases) {
        ASSERT_TRUE(SelectId(id++));
        EXPECT_EQ(Save("").name, QString::fromUtf8(name)) << title;
    }
    // Cancelling wrote nothing.
    EXPECT_EQ(QDir(QString::fromStdString(m_card.Root())).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(m_messages.m_shown.empty());
}

TEST_F(CaptureTest, FailedSaveSaysSoAndKeepsTheFileThere)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const std::string path = m_saves.Write("kept.bmp", "older picture");
    {
        // Writing is limited to 1000 bytes, less than the bitmap needs, only within this scope, so
        // the save fails and the checks after the scope run without the limit.
        FileSizeLimit diskFull(1000);
        Save(QString::fromStdString(path));
    }
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{FileErrorText(FileErrorCause::Other, path)});
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "older picture");
    // Hidden files are counted too, so no partly written file is left beside the kept one.
    EXPECT_EQ(QDir(QString::fromStdString(m_saves.Root())).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A full disk has words of its own; a device behind the name stays a device.
TEST_F(CaptureTest, AFullDiskIsSaidAsSuch)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const std::string path = m_saves.Path("full.bmp");
    // Writes to /dev/full fail with ENOSPC, which must produce the full-disk words rather than the
    // generic file error.
    ASSERT_EQ(::symlink("/dev/full", path.c_str()), 0);
    Save(QString::fromStdString(path));
    EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{"ディスクの空き容量が不足しています"});
    EXPECT_TRUE(QFileInfo(QStringLiteral("/dev/full")).exists());
    // The device still exists and the link is still a link, so the failed save neither removed nor
    // replaced either of them.
    EXPECT_TRUE(QFileInfo(QString::fromStdString(path)).isSymLink());
}

// A path typed into the dialog that leads into the card, by any spelling, is
// refused with its own words, and nothing lands there.
TEST_F(CaptureTest, ASaveIntoTheCardIsRefused)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindLevel)));
    const std::string link = m_saves.Path("card");
    ASSERT_EQ(::symlink(m_card.Root().c_str(), link.c_str()), 0);
    // The same place is spelled three ways: directly, with a ".." component, and through a
    // symbolic link outside the card.
    for (const std::string& path : {m_card.Path("shot.bmp"), m_card.Path("A/LEVEL/../shot.bmp"), link + "/shot.bmp"}) {
        m_messages.m_shown.clear();
        Save(QString::fromStdString(path));
        EXPECT_EQ(m_messages.m_shown, std::vector<std::string>{FileErrorText(FileErrorCause::InsideCard, path)}) << path;
    }
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(m_card.Path("shot.bmp"))));
}

TEST_F(CaptureTest, ClipboardHoldsThePictureASaveWrites)
{
    StartOnCard();
    ASSERT_TRUE(SelectId(FirstRecordOf(kindMulti)));
    // The picture is changed with a key first, so the copy must hold the current picture rather
    // than the first one drawn.
    QTest::keyClick(m_window.get(), Qt::Key_Right); // the picture as the keys left it
    // The clipboard is cleared so that an image left from earlier cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    m_window->setFocus();
    Button("m_copyButton")->click();
    EXPECT_EQ(m_window->focusWidget(), Tree());
    const QString path = QString::fromStdString(m_saves.Path("multi.bmp"));
    Save(path);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(copied.isNull());
    // The image copied to the clipboard and the saved bitmap come from the same picture, so they
    // are equal pixel for pixel.
    EXPECT_EQ(copied, LoadBitmap(path));
}

} // namespace
