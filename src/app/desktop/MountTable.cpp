/*
 * Parses the kernel's mountinfo text into MountEntry values and answers the viewer's questions of
 * it: which mounts are new, which are local media or possible cards, which mount holds a path, and
 * which are removable. Text is read whole through a descriptor rewound to its start. It is split
 * into lines, then into fields separated by blanks, then unescaped. Removability comes from the
 * removable attribute in sysfs of the device's disk, reached through realpath.
 */
#include "app/desktop/MountTable.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace viewer::desktop {

namespace {

// The table escapes a blank, tab, line feed and backslash in a path as a
// backslash and three octal digits.
std::string Unescaped(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        // A backslash is decoded only when three octal digits follow it: \040 becomes a blank (4 *
        // 8 = 32). Any other backslash is copied as it is.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        // Runs of blanks give no empty fields, because a field is kept only when end is past
        // start.
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (end > start)
            fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": id,
// parent, device, root, mount point, options, any number of optional fields,
// "-", type, source, options of the file system.
bool ParseLine(std::string_view line, MountEntry& entry)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields.size() < 6)
        return false;
    // The separator is searched for only after the six fixed fields. It must be followed by type
    // and source, and the mount point must be absolute.
    const auto dash = std::find(fields.begin() + 6, fields.end(), std::string_view("-"));
    if (dash == fields.end() || fields.end() - dash < 3 || !fields[4].starts_with('/'))
        return false;
    // Only id, mount point, type and source are kept; the mount's root and all options are
    // dropped.
    entry = {std::string(fields[0]), Unescaped(fields[4]), Unescaped(dash[1]), Unescaped(dash[2])};
    return true;
}

bool LiesUnder(const std::string& path, const std::string& folder)
{
    // The root holds every absolute path. Elsewhere the following '/' is required, so /media does
    // not match /mediax.
    if (folder == "/")
        return path.starts_with('/');
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

// The kernel's removable mark of the disk that holds a device node (the
// disk's own for a whole disk, its parent's for a partition).
bool DeviceMarkedRemovable(const std::string& device)
{
    // Both the device and its sysfs entry are resolved with realpath, so a device given through a
    // link reaches the real node's name.
    std::array<char, PATH_MAX> node{};
    if (!::realpath(device.c_str(), node.data()))
        return false;
    const std::string path = node.data();
    const std::string name = path.substr(path.rfind('/') + 1);
    std::array<char, PATH_MAX> block{};
    if (name.empty() || !::realpath(("/sys/class/block/" + name).c_str(), block.data()))
        return false;
    std::string folder = block.data();
    // A partition's sysfs folder holds a partition file. Its disk is the parent folder, which
    // carries the removable file.
    if (::access((folder + "/partition").c_str(), F_OK) == 0)
        folder = folder.substr(0, folder.rfind('/'));
    const int fd = ::open((folder + "/removable").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char mark = 0;
    // Only a first byte of '1' counts; a failed read counts as not removable.
    const bool removable = ::read(fd, &mark, 1) == 1 && mark == '1';
    ::close(fd);
    return removable;
}

} // namespace

std::vector<MountEntry> ParseMountTable(std::string_view text)
{
    std::vector<MountEntry> table;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        MountEntry entry;
        if (ParseLine(text.substr(0, end), entry))
            table.push_back(std::move(entry));
        // The step is clamped, so a last line without a newline removes exactly the rest and ends
        // the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return table;
}

std::vector<MountEntry> ReadMountTable(int fd)
{
    // The descriptor is rewound first, since the watcher reads the same one again on each change.
    // A bad descriptor or a failed seek gives an empty table.
    if (fd < 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return {};
    std::string text;
    std::array<char, 16384> block{};
    for (;;) {
        const ssize_t got = ::read(fd, block.data(), block.size());
        // A read cut short by a signal is retried. Any other error throws away what was read.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {};
        if (got == 0)
            break;
        text.append(block.data(), static_cast<std::size_t>(got));
    }
    return ParseMountTable(text);
}

std::vector<MountEntry> ReadMountTable(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::vector<MountEntry> table = ReadMountTable(fd);
    if (fd >= 0)
        ::close(fd);
    return table;
}

std::vector<MountEntry> MountsMissingFrom(const std::vector<MountEntry>& table, const std::vector<MountEntry>& other)
{
    std::vector<MountEntry> missing;
    for (const MountEntry& entry : table) {
        // Entries are matched by id and mount point together, so a remount at the same place, with
        // a new id, counts as both gone and added.
        const bool kept = std::any_of(other.begin(), other.end(), [&](const MountEntry& o) {
            return o.id == entry.id && o.point == entry.point;
        });
        if (!kept)
            missing.push_back(entry);
    }
    return missing;
}

bool HoldsLocalMedium(const MountEntry& entry)
{
    return entry.source.starts_with("/dev/") || entry.type == "tmpfs" || entry.type == "ramfs";
}

bool MayHoldCard(const MountEntry& entry)
{
    static const char* const kCardFileSystems[] = {"vfat", "exfat", "msdos", "fuseblk"};
    const bool cardFileSystem = std::any_of(std::begin(kCardFileSystems), std::end(kCardFileSystems),
                                            [&](const char* type) { return entry.type == type; });
    // stat on the source proves it is a block device, not just a name under /dev/.
    struct stat info {};
    return cardFileSystem && entry.source.starts_with("/dev/") && ::stat(entry.source.c_str(), &info) == 0 &&
           S_ISBLK(info.st_mode);
}

const MountEntry* MountHolding(const std::vector<MountEntry>& table, const std::string& path)
{
    const MountEntry* holding = nullptr;
    for (const MountEntry& entry : table) {
        // The >= lets a later entry at the same point win, so the last mount over a place is
        // chosen.
        if (LiesUnder(path, entry.point) && (!holding || entry.point.size() >= holding->point.size()))
            holding = &entry;
    }
    return holding;
}

std::vector<std::string> RemovableMediaFolders(const std::vector<MountEntry>& table)
{
    std::vector<std::string> folders;
    for (const MountEntry& entry : table) {
        // The folders /media and /run/media themselves are skipped; only mounts below them count.
        if (!HoldsLocalMedium(entry) || entry.point == "/media" || entry.point == "/run/media")
            continue;
        const bool desktopPlace = LiesUnder(entry.point, "/media") || LiesUnder(entry.point, "/run/media");
        const bool removable = desktopPlace || (entry.source.starts_with("/dev/") && DeviceMarkedRemovable(entry.source));
        // Each mount point is listed once, even when several mounts sit there.
        if (removable && std::find(folders.begin(), folders.end(), entry.point) == folders.end())
            folders.push_back(entry.point);
    }
    return folders;
}

} // namespace viewer::desktop
