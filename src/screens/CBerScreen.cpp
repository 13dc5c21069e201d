/*
 * Fills a bit-error-rate screen from its record row and describes its cells: Prepare turns the
 * row's columns into display texts and limit marks, Layout and ShowsMer read the system code, and
 * Describe uses both to choose the cells.
 */
#include "screens/CBerScreen.h"

#include "screens/ScreenLabels.h"
#include "screens/ValueFormat.h"

namespace {

bool IsTerrestrial(int system)
{
    return system == 0 || system == 1 || system == 7;
}

bool IsSatellite(int system)
{
    return system == 2 || system == 3 || system == 9;
}

} // namespace

void CBerScreen::Prepare()
{
    const double frequency = NumberValue(m_row.Column(5));
    PrepareCommonFields();
    m_strBer = m_row.Column(19);
    // The MER limits come from the system code, and the C/N limits from the system code and column
    // 2; each limit mark is kept as a byte for its cell.
    const LimitedText mer = OneDecimalForm(m_row.Column(20), BerScreenMerLimits(m_nSystem));
    m_strMer = mer.text;
    m_nMerLimit = static_cast<std::uint8_t>(mer.limitMark);
    const LimitedText cn =
        OneDecimalForm(m_row.Column(7), BerScreenCnLimits(m_nSystem, m_row.Column(2)));
    m_strCn = cn.text;
    m_nCnLimit = static_cast<std::uint8_t>(cn.limitMark);
    m_strChannel = m_row.Column(3);
    m_strSystemLabel = BerSystemLabel(m_nSystem);
    m_strFrequency = FrequencyForm(frequency, m_nClass);
    // Class 1 keeps the modulation in column 4, every other class in column 8.
    m_strModulation = m_row.Column(m_nClass == 1 ? 4 : 8);
}

BerLayout CBerScreen::Layout() const
{
    if (IsTerrestrial(m_nSystem))
        return BerLayout::Terrestrial;
    return IsSatellite(m_nSystem) ? BerLayout::Satellite : BerLayout::None;
}

// One-segment shows the MER; VU/CATV the C/N for OFDM and the MER otherwise.
bool CBerScreen::ShowsMer() const
{
    if (m_nSystem == 1)
        return true;
    // For example, code 7 with " OFDM " shows the C/N and with a QAM the MER; codes other than 1
    // and 7 always show the C/N.
    return m_nSystem == 7 && Trim(m_strModulation) != "OFDM";
}

void CBerScreen::Describe(ScreenCells& cells) const
{
    const BerLayout layout = Layout();
    if (layout == BerLayout::None)
        return;
    const bool satellite = layout == BerLayout::Satellite;
    cells.Name(satellite, m_strBandName, CellRow::A);
    cells.Channel(m_strChannel, satellite ? std::optional(m_strModulation) : std::nullopt, CellRow::A);
    cells.Frequency(m_strFrequency);
    cells.Ber(m_strBer, CellRow::A);
    if (!satellite && ShowsMer())
        cells.Mer(m_strMer, m_nMerLimit);
    else
        cells.Cn(m_strCn, m_nCnLimit, CellRow::B);
    if (satellite)
        cells.ConverterFooter(*this);
    else
        cells.ModulationFooter(*this);
}
