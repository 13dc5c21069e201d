#pragma once

#include "data/InstrumentFolder.h"

#include <string>

class Messages;

namespace viewer::card {

// The rules of choosing a data root that the main window and the options
// dialog share. No Qt here.

// Shown when the chooser gave an empty path.
inline constexpr const char* kNoFolderChosen = "フォルダが選択されませんでした。\nフォルダ選択を中止します";
// Asked before a folder that fails IsInstrumentFolder is taken.
inline constexpr const char* kNotInstrumentFolder =
    "KR80かKR80A以外のフォルダを選択した場合\n正常にデータが読み込めない可能性があります。\nよろしいですか？";

// The instrument-folder rules of the data layer, shared with kr80a.
using ::InstrumentFolderInside;
using ::IsInstrumentFolder;
using ::JoinFolder;

// Users often pick the card itself rather than the meter's folder on it.
// When `path` is not an instrument folder but holds one, asks whether to open
// that one instead; on Yes `path` becomes it and the result is true. The
// folder offered is taken without the instrument-folder warning: the user has
// just agreed to it.
bool OfferInstrumentFolder(Messages& messages, std::string& path);

} // namespace viewer::card
