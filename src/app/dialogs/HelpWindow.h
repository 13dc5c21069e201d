#pragma once

#include <QDialog>

class QTextBrowser;

namespace viewer::dialogs {

// ヘルプ → 使い方: the viewer's Japanese manual page, set in a window of the
// program (no browser or manual reader need be installed). One window, not
// modal, beside the main one.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);

    // The page's HTML as shown.
    QString Html() const;

private:
    QTextBrowser* m_browser;
};

} // namespace viewer::dialogs
