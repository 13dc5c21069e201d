#include "judging/ShownVerdict.h"

#include "data/CardText.h"
#include "screens/RecordDisplay.h"

#include <cstdlib>
#include <string>

namespace judging {

namespace {

// The kind of signal of a level, BER or constellation record by its system
// code (a screen that leaves a code blank shows no values to judge).
SignalKind KindOfSystem(int system, std::string_view modulation)
{
    switch (system) {
    case 0: // 地上デジタル
    case 1: // ワンセグ
        return SignalKind::Terrestrial;
    case 2:  // ＢＳデジタル
    case 3:  // ｅ２ｂｙスカパー！
    case 9:  // その他衛星
    case 10: // その他衛星 with C/N
        return SignalKind::Satellite;
    case 7: // ＶＵ・ＣＡＴＶ
    case 8:
        return CableSignalKind(modulation);
    default: // ＣＡＴＶ上り
        return SignalKind::Other;
    }
}

SignalKind KindOfChannel(const CMultiScreen& multi, const ShownLine& line)
{
    if (multi.m_nClass != 2) // the BS/CS group
        return SignalKind::Satellite;
    const RecordRow* row = multi.ChannelRow(std::atoi(line.channelNumber.c_str()));
    return row ? CableSignalKind(row->Column(8)) : SignalKind::Other;
}

} // namespace

SignalKind CableSignalKind(std::string_view modulation)
{
    const std::string_view name = Trim(modulation);
    if (name == "OFDM")
        return SignalKind::Terrestrial;
    if (name.find("QAM") != std::string_view::npos)
        return SignalKind::CatvQam;
    return SignalKind::Other;
}

std::vector<SignalKind> SignalKinds(const RecordDisplay& display, const ShownRecord& shown)
{
    std::vector<SignalKind> kinds;
    const CScreen* screen = display.ShownScreen();
    for (const ShownLine& line : shown.lines) {
        if (!screen)
            kinds.push_back(SignalKind::Other);
        else if (display.ScreenId() == RecordDisplay::kSkyScreen)
            kinds.push_back(SignalKind::Satellite);
        else if (display.ScreenId() == RecordDisplay::kMultiScreen)
            kinds.push_back(KindOfChannel(display.m_multiScreen, line));
        else
            kinds.push_back(KindOfSystem(screen->m_nSystem, screen->m_strModulation));
    }
    return kinds;
}

RecordVerdict JudgeShown(const RecordDisplay& display, const ShownRecord& shown, const Profile& profile)
{
    return JudgeRecord(shown, SignalKinds(display, shown), profile);
}

RecordVerdict JudgeShown(const RecordDisplay& display, const Profile& profile)
{
    return JudgeShown(display, ShownValues(display), profile);
}

} // namespace judging
