#pragma once

#include "judging/Judge.h"

#include <string_view>
#include <vector>

class RecordDisplay;

namespace judging {

// The kind of signal a modulation names on a VU/CATV record: OFDM is
// terrestrial digital, a QAM is CATV QAM, anything else (analogue, FM,
// upstream) other.
SignalKind CableSignalKind(std::string_view modulation);

// The kind of signal of each line of the shown record, as the screens tell
// them apart: the level, BER and constellation screens by their system code
// (地上デジタル and ワンセグ terrestrial; ＢＳデジタル, ｅ２ｂｙスカパー！ and
// その他衛星 satellite; ＶＵ・ＣＡＴＶ by its modulation; ＣＡＴＶ上り other),
// スカイパーフェクトＴＶ！ satellite, a multi-channel record satellite in the
// BS/CS group and by each channel's modulation in the VU/CATV group.
std::vector<SignalKind> SignalKinds(const RecordDisplay& display, const ShownRecord& shown);

// The verdict of the record the display shows, whose shown values are `shown`.
RecordVerdict JudgeShown(const RecordDisplay& display, const ShownRecord& shown, const Profile& profile);
// The same, the shown values taken from the display.
RecordVerdict JudgeShown(const RecordDisplay& display, const Profile& profile);

} // namespace judging
