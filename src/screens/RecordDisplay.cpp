/*
 * Select copies the item's row into m_record, points m_nScreenId at the matching screen, loads
 * that screen and fills the labels from it. Paint draws whatever ShownScreen returns, or a blank
 * face, and always draws the frame last. PressKey drives the multi-channel screen and tells the
 * caller whether the key belongs to the tree.
 */
#include "screens/RecordDisplay.h"

#include "data/CDataItem.h"
#include "screens/Canvas.h"

#include <utility>

void RecordDisplay::Select(const CDataItem* item)
{
    if (!item) {
        ShowNothing();
        return;
    }
    switch (item->m_nKind) {
    case kindLevel:
    case kindBer:
    case kindSky: {
        m_record.CopyFrom(item->m_row);
        // The id must be set before ShownScreen is called, since ShownScreen reads it; otherwise
        // it would return the previous screen or null.
        m_nScreenId = item->m_nKind == kindLevel ? kLevelScreen : item->m_nKind == kindBer ? kBerScreen : kSkyScreen;
        // The pointer is taken before Load, which is fine because the screen objects are members
        // and never move.
        CScreen* screen = ShownScreen();
        if (m_nScreenId == kLevelScreen)
            m_levelScreen.Load(&m_record);
        else if (m_nScreenId == kBerScreen)
            m_berScreen.Load(&m_record);
        else
            m_skyScreen.Load(&m_record);
        // The labels are set after Load because the kind name and the caption come from fields
        // that Prepare fills.
        SetLabels(*screen, *item);
        break;
    }
    case kindConstel:
        m_record.CopyFrom(item->m_row);
        m_constelScreen.Load(m_record, item->m_strPicturePath);
        SetLabels(m_constelScreen, *item);
        m_nScreenId = kConstelScreen;
        break;
    case kindMulti:
        m_multiScreen.Load(item->m_channels);
        SetLabels(m_multiScreen, *item);
        m_nScreenId = kMultiScreen;
        break;
    default:
        ShowNothing();
        break;
    }
}

void RecordDisplay::SetLabels(const CScreen& screen, const CDataItem& item)
{
    // Each StringField writes straight into its label slot.
    StringField systemLabel(m_strLabels[kSystemLabel]);
    screen.SetSystemLabel(systemLabel);
    StringField caption(m_strLabels[kCaption]);
    screen.SetCaption(caption);
    m_strLabels[kNumber] = item.NumberText();
    m_strLabels[kCount] = item.m_strCount.Str();
}

void RecordDisplay::ShowNothing()
{
    m_nScreenId = kNoScreen;
    // Cleared labels hold spaces, unlike the "0" and "" they hold before the first selection.
    m_strLabels[kNumber] = "  ";
    m_strLabels[kCount] = "  ";
    m_strLabels[kCaption] = " ";
    m_strLabels[kSystemLabel] = " ";
}

CScreen* RecordDisplay::ShownScreen()
{
    // The non-const overload reuses the const switch and casts the const away.
    return const_cast<CScreen*>(std::as_const(*this).ShownScreen());
}

const CScreen* RecordDisplay::ShownScreen() const
{
    switch (m_nScreenId) {
    case kLevelScreen: return &m_levelScreen;
    case kBerScreen: return &m_berScreen;
    case kSkyScreen: return &m_skyScreen;
    case kConstelScreen: return &m_constelScreen;
    case kMultiScreen: return &m_multiScreen;
    default: return nullptr;
    }
}

void RecordDisplay::Paint(Canvas& dc)
{
    if (CScreen* screen = ShownScreen())
        screen->Draw(dc);
    else
        ClearScreen(dc);
    // The frame is drawn last so the one-pixel border is restored over anything the screen
    // painted.
    FrameScreen(dc);
}

bool RecordDisplay::PressKey(InstrumentKey key, bool shift, Canvas& dc)
{
    // Plain ↑ and ↓ always go to the tree, whatever is shown. With shift they stay on the screen
    // and change the scale only on the multi-channel screen. ← and → go to the tree only when
    // nothing is shown and shift is up; on the multi-channel screen they move the channel, or with
    // shift change the range. Shift+↑ on a level screen, for example, does nothing and returns
    // false.
    const bool multi = m_nScreenId == kMultiScreen;
    switch (key) {
    case InstrumentKey::Up:
        if (shift && multi)
            m_multiScreen.RaiseScale(dc);
        return !shift;
    case InstrumentKey::Down:
        if (shift && multi)
            m_multiScreen.LowerScale(dc);
        return !shift;
    case InstrumentKey::Left:
        if (multi)
            shift ? m_multiScreen.CoarserRange(dc) : m_multiScreen.PrevChannel(dc);
        return m_nScreenId == kNoScreen && !shift;
    case InstrumentKey::Right:
        if (multi)
            shift ? m_multiScreen.FinerRange(dc) : m_multiScreen.NextChannel(dc);
        return m_nScreenId == kNoScreen && !shift;
    case InstrumentKey::Enter:
        if (multi)
            m_multiScreen.ToggleReference(dc);
        return false;
    }
    // Reached only for a key value outside the enumerators.
    return false;
}
