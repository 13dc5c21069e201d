/*
 * Offers each panel key to the shown screen first. When the screen hands back a plain ↑ or ↓, the
 * selection steps through TreeSteps and the item it reaches is shown.
 */
#include "screens/PanelNavigator.h"

#include "data/CardTree.h"

void PanelNavigator::Select(int id)
{
    // The item shown keeps its screen as the keys left it.
    if (id != 0 && id == m_selected)
        return;
    // An id the tree does not know is stored as 0, and the display gets null, so it shows nothing.
    m_selected = m_tree.FindItem(id) ? id : 0;
    m_display.Select(m_tree.FindItem(id));
}

PanelNavigator::Outcome PanelNavigator::Press(InstrumentKey key, bool shift, Canvas& canvas)
{
    if (!m_display.PressKey(key, shift, canvas))
        return Outcome::Screen;
    if (key != InstrumentKey::Up && key != InstrumentKey::Down)
        return Outcome::TreeKey;
    const int next = key == InstrumentKey::Up ? m_steps.Previous(m_selected) : m_steps.Next(m_selected);
    // When the step lands on the current id, for example at an end, nothing is reselected.
    if (next == m_selected)
        return Outcome::Screen;
    Select(next);
    return Outcome::Moved;
}
