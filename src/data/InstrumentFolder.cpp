/*
 * Decides which folder is the meter's data root. A path that already ends in the meter's folder
 * name is taken as is. Otherwise the folder's direct entries are searched for a KR80A or KR80
 * folder. HoldsMeasurementFolder accepts a layout of kind folders, whatever the folder is named.
 */
#include "data/InstrumentFolder.h"

#include "data/CardFiles.h"
#include "data/CardText.h"
#include "data/DataKind.h"

#include <filesystem>
#include <system_error>

bool IsInstrumentFolder(std::string_view path)
{
    return path.ends_with("KR80") || path.ends_with("KR80A");
}

std::string InstrumentFolderInside(const std::string& folder)
{
    std::string kr80;
    std::error_code error;
    if (folder.empty())
        return {};
    // A listing error stops the loop and keeps what was found. A KR80A returns at once, so KR80 is
    // the answer only when the listing holds no KR80A. Names are checked before the type, so only
    // candidates cost a type lookup; an entry whose type cannot be read is skipped.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (!EqualIgnoringCase(name, "KR80A") && !EqualIgnoringCase(name, "KR80"))
            continue;
        if (!it->is_directory(typeError))
            continue;
        if (EqualIgnoringCase(name, "KR80A"))
            return name;
        kr80 = name;
    }
    return kr80;
}

std::string JoinFolder(const std::string& folder, const std::string& name)
{
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool HoldsMeasurementFolder(const std::string& folder)
{
    if (folder.empty())
        return false;
    const CardFolder root(folder);
    for (const std::string& name : ListSubFolders(folder)) {
        const CardFolder measurement(root, name);
        for (DataKind kind : kRecordKinds)
            if (CardFolder(measurement, KindFolderName(kind)).Exists())
                return true;
    }
    return false;
}

std::string InstrumentFolderInstead(const std::string& chosen)
{
    if (IsInstrumentFolder(chosen))
        return {};
    const std::string inside = InstrumentFolderInside(chosen);
    return inside.empty() ? std::string{} : JoinFolder(chosen, inside);
}
