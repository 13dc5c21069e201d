/*
 * Asks whether to open the instrument folder found inside a chosen path, and replaces the path
 * only on Yes.
 */
#include "app/card/FolderChoice.h"

#include "data/Messages.h"

namespace viewer::card {

bool OfferInstrumentFolder(Messages& messages, std::string& path)
{
    const std::string instead = InstrumentFolderInstead(path);
    if (instead.empty())
        return false;
    // The question names only the last component; with no '/', rfind gives npos and the whole
    // string is kept.
    const std::string inside = instead.substr(instead.rfind('/') + 1);
    if (!messages.AskYesNo(path + " に" + inside + "フォルダがあります。\nこのフォルダを開きますか？"))
        return false;
    path = instead;
    return true;
}

} // namespace viewer::card
