#pragma once

#include "screens/CScreen.h"

#include <string>

// One signal-level measurement as the meter shows it. The system code
// chooses the layout: terrestrial and cable, satellite, or satellite with C/N.
enum class LevelLayout { None, Terrestrial, Satellite, SatelliteWithCn };

class CLevelScreen : public CellScreen {
public:
    void Prepare() override;
    // The layout the system code chooses.
    LevelLayout Layout() const;

    std::string m_strChannel;
    std::string m_strLevel;
    std::string m_strFrequency;
    std::string m_strCn;
    int m_bCorrection = 0;

private:
    void Describe(ScreenCells& cells) const override;
};
