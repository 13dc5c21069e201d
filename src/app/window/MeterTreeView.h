#pragma once

#include <QKeyEvent>
#include <QTreeView>

namespace viewer::window {

// The navigation tree. The meter's ← and → fold and unfold it while no
// record is shown, as the tree's own keys do.
class MeterTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

    // The tree's own handling of `qtKey`, straight to the view: the window's
    // filter of typed keys does not see it a second time.
    void PressKey(int qtKey)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        keyPressEvent(&press);
    }
};

} // namespace viewer::window
