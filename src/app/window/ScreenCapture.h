#pragma once

#include <QPixmap>
#include <QString>

#include <functional>
#include <string_view>

class CardGuard;
class Messages;
class QWidget;

namespace viewer::window {

class SavePlace;

// Keeps what the screen area shows (the frame with the screen and its labels,
// as the window shows it, in device pixels): as a bitmap file the user names,
// or on the clipboard. `refresh` paints the area afresh first, also where a
// dialog covered it a moment before.
class ScreenCapture {
public:
    ScreenCapture(QWidget& window, const QWidget& area, Messages& messages, SavePlace& place,
                  std::function<void()> refresh);

    // Asks for a file, offering the record's data name `caption` (card bytes),
    // and writes it, never into `card`; a failure is said.
    void SaveToFile(std::string_view caption, const CardGuard& card);
    void CopyToClipboard();

private:
    QPixmap Capture() const;

    QWidget& m_window;
    const QWidget& m_area;
    Messages& m_messages;
    SavePlace& m_place;
    std::function<void()> m_refresh;
};

} // namespace viewer::window
