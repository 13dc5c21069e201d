/*
 * Turns a record row into the two-row display fields of this screen and describes those rows as
 * cells. The system code picks one quantity for both rows, so Describe emits levels, BERs or C/Ns
 * for rows A and B and then the converter footer. Describe reads the fields that Prepare filled,
 * plus m_row for the level state, so Load must come first.
 */
#include "screens/CSkyScreen.h"

#include "screens/ScreenLabels.h"
#include "screens/TextCodec.h"
#include "screens/ValueFormat.h"

namespace {

// The only system codes that select a quantity; any other code gives a blank screen.
constexpr int kLevels = 4;
constexpr int kBers = 5;
constexpr int kCns = 6;

} // namespace

void CSkyScreen::Prepare()
{
    PrepareCommonFields();
    m_strLevel = OneDecimalForm(m_row.Column(6));
    m_strLevel2 = OneDecimalForm(m_row.Column(24));
    m_strBer = m_row.Column(19);
    m_strBer2 = m_row.Column(25);
    // With limits, OneDecimalForm also returns a limit mark (0, 1 or 2), and the mark is narrowed
    // to a byte here.
    const LimitedText cn = OneDecimalForm(m_row.Column(7), kSkyCnLimits);
    m_strCn = cn.text;
    m_nCnLimit = static_cast<std::uint8_t>(cn.limitMark);
    const LimitedText cn2 = OneDecimalForm(m_row.Column(26), kSkyCnLimits);
    m_strCn2 = cn2.text;
    m_nCnLimit2 = static_cast<std::uint8_t>(cn2.limitMark);
    m_strChannel = m_row.Column(3);
    m_strBandName2 = m_row.Column(21);
    m_strChannel2 = m_row.Column(22);
    // The label comes from the system code that PrepareCommonFields has just read, so that call
    // must come first.
    m_strSystemLabel = SkySystemLabel(m_nSystem);
    m_strModulation = m_row.Column(4);
    m_strModulation2 = m_row.Column(23);
    // The flags are stored as 0 or 1, and Describe tests them with != 0.
    m_bCorrection = CorrectionOn(m_row.Column(10)) ? 1 : 0;
    m_bCorrection2 = CorrectionOn(m_row.Column(27)) ? 1 : 0;
}

SkyQuantity CSkyScreen::Quantity() const
{
    switch (m_nSystem) {
    case kLevels: return SkyQuantity::Levels;
    case kBers: return SkyQuantity::Bers;
    case kCns: return SkyQuantity::Cns;
    default: return SkyQuantity::None;
    }
}

// Row by row (each a line of the summary), then the converter.
void CSkyScreen::Describe(ScreenCells& cells) const
{
    const SkyQuantity quantity = Quantity();
    // A blank screen emits nothing, not even the footer, so Draw leaves a white face and Shown
    // gives an empty record.
    if (quantity == SkyQuantity::None)
        return;
    for (const CellRow row : {CellRow::A, CellRow::B}) {
        const bool a = row == CellRow::A;
        cells.NewLine(a ? "1" : "2");
        cells.Name(true, a ? m_strBandName : m_strBandName2, row);
        // The modulation is passed as the channel tag, so each row's summary line gets its own
        // modulation.
        cells.Channel(a ? m_strChannel : m_strChannel2, a ? m_strModulation : m_strModulation2, row);
        if (quantity == SkyQuantity::Levels)
            cells.Level(a ? m_strLevel : m_strLevel2, a ? LevelState(m_row, m_nClass) : LevelState2(m_row, m_nClass),
                        (a ? m_bCorrection : m_bCorrection2) != 0, row);
        else if (quantity == SkyQuantity::Bers)
            cells.Ber(a ? m_strBer : m_strBer2, row);
        else
            cells.Cn(a ? m_strCn : m_strCn2, a ? m_nCnLimit : m_nCnLimit2, row);
    }
    // The footer comes after both rows, so the shown list gives the converter to both lines.
    cells.ConverterFooter(*this);
}
