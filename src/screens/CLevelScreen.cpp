/*
 * Turns a level record row into display texts and describes the meter's cells, with the system
 * code choosing a terrestrial, satellite or satellite-with-C/N layout.
 */
#include "screens/CLevelScreen.h"

#include "screens/ScreenLabels.h"
#include "screens/ValueFormat.h"

namespace {

LevelLayout LayoutOf(int system)
{
    switch (system) {
    case 0:
    case 7:
    case 8:
    case 11:
        return LevelLayout::Terrestrial;
    case 2:
    case 3:
    case 9:
        return LevelLayout::Satellite;
    case 10:
        return LevelLayout::SatelliteWithCn;
    // Code 1 and every code not listed give None, for which Describe adds no cells.
    default:
        return LevelLayout::None;
    }
}

} // namespace

void CLevelScreen::Prepare()
{
    const double frequency = NumberValue(m_row.Column(5));
    PrepareCommonFields();
    m_strLevel = OneDecimalForm(m_row.Column(6));
    m_strCn = OneDecimalForm(m_row.Column(7));
    m_strChannel = m_row.Column(3);
    m_strSystemLabel = LevelSystemLabel(m_nSystem);
    m_strFrequency = FrequencyForm(frequency, m_nClass);
    m_strModulation = m_row.Column(m_nClass == 1 ? 4 : 8);
    // Column 10 decides whether the correction mark goes beside the level.
    m_bCorrection = CorrectionOn(m_row.Column(10)) ? 1 : 0;
}

LevelLayout CLevelScreen::Layout() const
{
    return LayoutOf(m_nSystem);
}

void CLevelScreen::Describe(ScreenCells& cells) const
{
    const LevelLayout layout = Layout();
    if (layout == LevelLayout::None)
        return;
    // SatelliteWithCn counts as satellite here: it takes the satellite name, the modulation beside
    // the channel and the converter footer, and only it adds a C/N cell, without limits.
    const bool satellite = layout != LevelLayout::Terrestrial;
    cells.Name(satellite, m_strBandName, CellRow::A);
    cells.Channel(m_strChannel, satellite ? std::optional(m_strModulation) : std::nullopt, CellRow::A);
    cells.Frequency(m_strFrequency);
    cells.Level(m_strLevel, LevelState(m_row, m_nClass), m_bCorrection != 0, CellRow::A);
    if (layout == LevelLayout::SatelliteWithCn)
        cells.Cn(m_strCn, NoLimit, CellRow::B);
    if (satellite)
        cells.ConverterFooter(*this);
    else
        cells.ModulationFooter(*this);
}
