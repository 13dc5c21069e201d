#pragma once

#include "data/ValueState.h"

#include <optional>
#include <string>

class CScreen;

// The two measurement rows: A from y 112, B from y 168.
enum class CellRow { A, B };

// The cells of a level, BER or satellite pay-TV screen as the screen
// describes them, once, in drawing order: the drawing paints each and the
// shown list lists each, so that the picture and the values never disagree.
// Texts are the card's bytes, as the screen keeps them.
class ScreenCells {
public:
    virtual ~ScreenCells() = default;

    // The cells after this make a line of their own in the summary table
    // (the rows of a satellite pay-TV record: "1" and "2").
    virtual void NewLine(std::string number) = 0;
    // A terrestrial screen's band name (row A), or a satellite's name.
    virtual void Name(bool satellite, const std::string& name, CellRow row) = 0;
    // The channel, with its tag beside it where the screen has one (a
    // satellite's modulation, possibly empty).
    virtual void Channel(const std::string& channel, const std::optional<std::string>& tag, CellRow row) = 0;
    // Row B only.
    virtual void Frequency(const std::string& frequency) = 0;
    // The level and, beside it, the correction tag.
    virtual void Level(const std::string& text, ValueState state, bool correction, CellRow row) = 0;
    virtual void Ber(const std::string& text, CellRow row) = 0;
    // limitMark: 0 none, 1 "以下", 2 "以上".
    virtual void Cn(const std::string& text, int limitMark, CellRow row) = 0;
    // Row B only.
    virtual void Mer(const std::string& text, int limitMark) = 0;
    // The bottom line: the modulation of a terrestrial or cable screen, the
    // converter of a satellite screen.
    virtual void ModulationFooter(const CScreen& screen) = 0;
    virtual void ConverterFooter(const CScreen& screen) = 0;
};
