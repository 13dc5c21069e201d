/*
 * Holds the shared screen base: the font set, the footer drawing and the level tests that combine
 * a row with the modulation correction table. RecordScreen::Load copies a row and runs the virtual
 * Prepare, which each record screen uses to fill its display fields, so Prepare must have run
 * before anything is drawn. A CellScreen describes its cells once through Describe. Draw passes
 * that description to a CellDrawing, which forwards each cell to the painter, while Shown passes
 * the same description to a ShownList, so the picture and the listed values come from one walk.
 */
#include "screens/CScreen.h"

#include "screens/ScreenLabels.h"
#include "screens/TextCodec.h"
#include "screens/ValueFormat.h"

CScreen::CScreen()
    : ModulationCorrectionTable(DefaultModulationCorrections()),
      m_fonts{Font(24, 13), Font(24, 10), Font(24, 8), Font(14, 7),
              Font(36, 18), Font(12, 6), Font(18, 9)}
{
}

void CScreen::SelectFont(int number, Canvas& dc) const
{
    // Only 1 to 6 pick their own font; 0, 7 or a negative number all fall back to m_fonts[0], so
    // the index never leaves the array of seven. SelectFont(9), for example, selects Font(24, 13).
    dc.SelectFont(&m_fonts[number >= 1 && number <= 6 ? number : 0]);
}

void CScreen::ClearFooterLabel(Canvas& dc) const
{
    dc.FillRect({1, 225, 66, 240}, kWhite);
}

void CScreen::DrawModulationFooter(Canvas& dc) const
{
    SelectFont(3, dc);
    // The value is drawn at x 80, clear of the label box, so the clearing that follows does not
    // touch it.
    dc.TextOut(80, 225, m_strModulation);
    SelectFont(3, dc);
    // The box is cleared before the label is written because InvertRect flips pixels: any leftover
    // pixels would invert along with the label, which ends up white on black.
    ClearFooterLabel(dc);
    dc.TextOut(4, 226, ProgramText("変調方式"));
    dc.InvertRect({1, 224, 66, 239});
    // The top rule runs to x 154 and bevels down to the bottom edge, and a second bevel at x 158
    // closes the line.
    DrawChain(dc, {{0, 224}, {154, 224}, {156, 226}, {156, 240}});
    DrawChain(dc, {{158, 224}, {160, 226}, {160, 240}});
}

void CScreen::DrawConverterFooter(Canvas& dc) const
{
    // A converter starting with '*' draws no value, only the label. An empty converter still draws
    // "GHz" on its own.
    if (m_strConverter.empty() || m_strConverter[0] != '*') {
        SelectFont(3, dc);
        dc.TextOut(232, 225, m_strConverter + "GHz");
    }
    SelectFont(3, dc);
    ClearFooterLabel(dc);
    dc.TextOut(4, 226, ProgramText("ｺﾝﾊﾞｰﾀｰ"));
    dc.InvertRect({1, 224, 64, 239});
    DrawChain(dc, {{0, 224}, {314, 224}, {316, 226}, {316, 240}});
    DrawChain(dc, {{318, 224}, {320, 226}, {320, 240}});
}

double CScreen::InputLevel(const RecordRow& row, int nClass) const
{
    // The global ::InputLevel is named explicitly so that this member does not call itself. Both
    // level pairs use the same table and differ only in the column set they pass.
    return ::InputLevel(row, nClass, ModulationCorrectionTable, kFirstLevelColumns);
}

ValueState CScreen::LevelState(const RecordRow& row, int nClass) const
{
    return ::LevelState(row, nClass, ModulationCorrectionTable, kFirstLevelColumns);
}

double CScreen::InputLevel2(const RecordRow& row, int nClass) const
{
    return ::InputLevel(row, nClass, ModulationCorrectionTable, kSecondLevelColumns);
}

ValueState CScreen::LevelState2(const RecordRow& row, int nClass) const
{
    return ::LevelState(row, nClass, ModulationCorrectionTable, kSecondLevelColumns);
}

void ClearScreen(Canvas& dc)
{
    // The inset of one pixel leaves the outer ring for FrameScreen, so clearing never erases the
    // border.
    dc.FillRect({1, 1, dc.Width() - 1, dc.Height() - 1}, kWhite);
}

void FrameScreen(Canvas& dc)
{
    dc.FrameRect({0, 0, dc.Width(), dc.Height()}, kBlack);
}

void RecordScreen::Load(const RecordRow* row)
{
    // On null, m_row and every display field keep their earlier values, because Prepare is not
    // run.
    if (!row) {
        m_nClass = 0;
        return;
    }
    m_row.CopyFrom(*row);
    // Prepare reads m_row, the screen's own copy, so the caller's row may go away afterwards.
    Prepare();
}

void RecordScreen::PrepareCommonFields()
{
    m_nSystem = IntegerValue(m_row.Column(18));
    m_nClassHint = IntegerValue(m_row.Column(11));
    m_nClass = RecordClass(m_row);
    m_strCaption = RowCaption(m_row);
    m_strBandName = m_row.Column(2);
    m_strConverter = m_row.Column(9);
}

namespace {

// The description of a cell screen painted on a canvas, cell by cell.
class CellDrawing : public ScreenCells {
public:
    // Holds references only, so it must not outlive the canvas or the painter; Draw keeps it on
    // the stack for one Describe.
    CellDrawing(const CScreen& screen, const CCellPainter& painter, Canvas& dc)
        : m_screen(screen), m_painter(painter), m_dc(dc)
    {
    }

    // Lines matter only to the summary, so drawing ignores them.
    void NewLine(std::string) override {}
    void Name(bool satellite, const std::string& name, CellRow row) override
    {
        if (satellite)
            m_painter.DrawSatelliteNameCell(m_dc, name, row);
        else
            m_painter.DrawBandNameCell(m_dc, name);
    }
    void Channel(const std::string& channel, const std::optional<std::string>& tag, CellRow row) override
    {
        m_painter.DrawChannelCell(m_dc, channel, row);
        // The tag is drawn whenever one is given, even an empty one; only a missing tag skips it.
        if (tag)
            m_painter.DrawChannelTag(m_dc, *tag, row);
    }
    void Frequency(const std::string& frequency) override { m_painter.DrawFrequencyCell(m_dc, frequency); }
    void Level(const std::string& text, ValueState state, bool correction, CellRow row) override
    {
        m_painter.DrawLevelCell(m_dc, text, state, row);
        m_painter.DrawCorrectionTag(m_dc, correction, row);
    }
    void Ber(const std::string& text, CellRow row) override { m_painter.DrawBerCell(m_dc, text, row); }
    void Cn(const std::string& text, int limitMark, CellRow row) override
    {
        m_painter.DrawCnCell(m_dc, text, limitMark, row);
    }
    void Mer(const std::string& text, int limitMark) override { m_painter.DrawMerCell(m_dc, text, limitMark); }
    // Both footers draw from m_screen and ignore the argument; in Draw that is the same object
    // anyway.
    void ModulationFooter(const CScreen&) override { m_screen.DrawModulationFooter(m_dc); }
    void ConverterFooter(const CScreen&) override { m_screen.DrawConverterFooter(m_dc); }

private:
    const CScreen& m_screen;
    const CCellPainter& m_painter;
    Canvas& m_dc;
};

} // namespace

void CellScreen::Draw(Canvas& dc)
{
    // The face is cleared first so that cells of an earlier record do not show through. A screen
    // that describes nothing is left as a plain white face.
    ClearScreen(dc);
    CellDrawing cells(*this, m_painter, dc);
    Describe(cells);
}

ShownRecord CellScreen::Shown() const
{
    ShownRecord out;
    // The ShownList writes into out, which is returned only after Describe has finished.
    ShownList list(out);
    Describe(list);
    return out;
}
