#pragma once

#include <string>
#include <string_view>

// How a chosen folder relates to the meter's own folder on a card. The
// viewer and kr80a decide by these same rules which folder is the data root.

// True when the whole path ends in exactly "KR80" or "KR80A", byte for byte
// and case-sensitively: the meter names its folder so. Only the end of the
// path counts, so "/data/MYKR80" passes and "/media/KR80A/" does not.
bool IsInstrumentFolder(std::string_view path);

// The name, as the folder's listing spells it, of the meter's folder lying
// directly in `folder`: a folder named "KR80A" or else "KR80", letter case
// ignored (a card's FAT file system may show it in lower case). Empty when
// there is none or `folder` cannot be listed.
std::string InstrumentFolderInside(const std::string& folder);

// "folder/name", without doubling a slash that ends `folder`.
std::string JoinFolder(const std::string& folder, const std::string& name);

// True when some direct sub-folder of `folder` holds a kind folder (LEVEL,
// BER, SKY, CONSTEL or MULTI, letter case ignored): `folder` is laid out as
// a data root, whatever its name.
bool HoldsMeasurementFolder(const std::string& folder);

// Users often name the card itself rather than the meter's folder on it. The
// folder to read instead of `chosen`: the meter's folder inside it when
// `chosen` is not an instrument folder but holds one; empty otherwise.
std::string InstrumentFolderInstead(const std::string& chosen);
