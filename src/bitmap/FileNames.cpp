/*
 * Turns a card text into a file or folder name that Linux, FAT, exFAT and Windows shares all
 * accept, and keeps names distinct within one folder. SafeFileName replaces refused bytes, drops
 * trailing dots and blanks, marks device names and cuts to a byte limit. UniqueName then appends a
 * counter, using a caller's set of lowercased names that it also fills.
 */
#include "bitmap/FileNames.h"

#include "data/CardText.h"
#include "data/Utf8.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

bool RefusedByFat(unsigned char byte)
{
    // Bytes from 0x80 up pass, so the bytes of UTF-8 multibyte characters survive untouched.
    return byte < 0x20 || byte == 0x7F || std::string_view("/\\:*?\"<>|").find(static_cast<char>(byte))
                                                 != std::string_view::npos;
}

void DropTrailingDotsAndBlanks(std::string& name)
{
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
}

// Windows opens the device for these names whatever extension follows.
bool IsReservedDeviceName(std::string_view name)
{
    // Without a dot, find gives npos and the whole name is the base; "con.txt" gives the base
    // "con".
    const std::string_view base = name.substr(0, name.find('.'));
    static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
    if (std::any_of(kDevices.begin(), kDevices.end(),
                    [base](std::string_view device) { return EqualIgnoringCase(base, device); }))
        return true;
    // Only a single digit 1 to 9 counts: "COM0" is not reserved, and "COM10" fails the size test.
    return base.size() == 4 && (EqualIgnoringCase(base.substr(0, 3), "COM") || EqualIgnoringCase(base.substr(0, 3), "LPT"))
           && base[3] >= '1' && base[3] <= '9';
}

} // namespace

std::string SafeFileName(const std::string& name, std::size_t maxBytes)
{
    std::string safe = name;
    for (char& c : safe) {
        if (RefusedByFat(static_cast<unsigned char>(c)))
            c = '_';
    }
    // Dropped before the device test, so "nul." is seen as "nul" and still gets marked.
    DropTrailingDotsAndBlanks(safe);
    if (IsReservedDeviceName(safe)) {
        // min turns npos into the end, so "NUL" becomes "NUL_" and "nul.txt" becomes "nul_.txt".
        const std::size_t dot = std::min(safe.find('.'), safe.size());
        safe.insert(dot, "_");
    }
    safe = CutUtf8(safe, maxBytes);
    // Cutting can leave a new trailing dot or blank, hence the second drop.
    DropTrailingDotsAndBlanks(safe);
    return safe.empty() ? "_" : safe;
}

std::string UniqueName(const std::string& name, std::set<std::string>& taken)
{
    std::string unique = name;
    // Tries the name, then "name~2", "name~3" and so on. Each try is cut from the original name,
    // so suffixes never stack. If "a" is taken, "a~2" is tried next.
    for (int n = 2; taken.count(LowerAscii(unique)); ++n) {
        const std::string suffix = "~" + std::to_string(n);
        unique = CutUtf8(name, kMaxFileNameBytes - suffix.size()) + suffix;
    }
    taken.insert(LowerAscii(unique));
    return unique;
}
