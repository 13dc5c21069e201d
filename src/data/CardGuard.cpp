#include "data/CardGuard.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How many links a path may pass through, as the kernel allows.
constexpr int kMaxLinkHops = 40;
// Deeper than any folder tree a file system holds; a walk up stops there.
constexpr int kMaxDepth = 4096;

std::string FolderOfPath(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Release() { const int fd = m_fd; m_fd = -1; return fd; }

private:
    int m_fd;
};

bool SameFile(const struct stat& a, dev_t device, ino_t inode)
{
    return a.st_dev == device && a.st_ino == inode;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char FlippedAscii(char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<char>(c - 'a' + 'A');
    return LowerAscii(c);
}

std::string ResolvedPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return {};
    std::string result(resolved);
    std::free(resolved);
    return result;
}

// The path of the file open as `fd`, as the kernel names it.
std::string PathOfDescriptor(int fd)
{
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string target(4096, '\0');
    const ssize_t size = ::readlink(link.c_str(), target.data(), target.size());
    if (size <= 0 || static_cast<std::size_t>(size) >= target.size())
        return {};
    target.resize(static_cast<std::size_t>(size));
    return target;
}

// Whether the file system of the folder `path` (resolved) takes a name in
// any letter case for the same entry: its own name with every ASCII letter
// flipped is found, yet no entry of that spelling stands beside it.
bool FoldsCase(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash + 1);
    std::string flipped = name;
    for (char& c : flipped)
        c = FlippedAscii(c);
    if (flipped == name)
        return false;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info {};
    if (::stat((parent + "/" + flipped).c_str(), &info) != 0)
        return false;
    DIR* dir = ::opendir(parent.c_str());
    if (!dir)
        return false;
    bool listed = false;
    while (const dirent* entry = ::readdir(dir))
        listed = listed || flipped == entry->d_name;
    ::closedir(dir);
    return !listed;
}

// `path` is `folder` or lies below it, ASCII letters compared without regard to case.
bool StartsWithFolderIgnoringCase(std::string_view path, std::string_view folder)
{
    if (path.size() < folder.size() || (path.size() > folder.size() && path[folder.size()] != '/' && folder != "/"))
        return false;
    for (std::size_t i = 0; i < folder.size(); ++i)
        if (LowerAscii(path[i]) != LowerAscii(folder[i]))
            return false;
    return true;
}

} // namespace

std::string WrittenPath(const std::string& path)
{
    std::string place = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(place.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return place;
        std::string link(4096, '\0');
        const ssize_t size = ::readlink(place.c_str(), link.data(), link.size());
        if (size < 0)
            return place;
        link.resize(static_cast<std::size_t>(size));
        place = link.front() == '/' ? link : FolderOfPath(place) + "/" + link;
    }
    errno = ELOOP;
    return {};
}

CardGuard::CardGuard(const std::string& card)
{
    struct stat info {};
    if (card.empty() || ::stat(card.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    m_bGuarding = true;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_strPath = ResolvedPath(card);
    m_bFoldsCase = !m_strPath.empty() && FoldsCase(m_strPath);
}

bool CardGuard::Contains(const std::string& path) const
{
    if (!m_bGuarding)
        return false;
    std::string folder = WrittenPath(path);
    if (folder.empty())
        return false; // links that loop: nothing can be written there
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        folder = FolderOfPath(folder);
    // A folder not there yet would be made in its deepest existing folder.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const Descriptor fd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (fd.Get() >= 0)
            return ContainsFolder(fd.Get());
        const int error = errno;
        const std::string parent = FolderOfPath(folder);
        if (error != ENOENT || parent == folder)
            return false; // nothing can be made there
        folder = parent;
    }
    return true;
}

bool CardGuard::ContainsFolder(int folder) const
{
    if (!m_bGuarding)
        return false;
    if (OnCardByName(folder))
        return true;
    struct stat info {};
    Descriptor current(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (current.Get() < 0 || ::fstat(current.Get(), &info) != 0)
        return true; // cannot tell: the card is never risked
    // Up through ".." as the file system links the folders, to its root
    // (whose ".." is itself): the card is met on the way or not at all.
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        if (SameFile(info, m_device, m_inode))
            return true;
        Descriptor parent(::openat(current.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above {};
        if (parent.Get() < 0 || ::fstat(parent.Get(), &above) != 0)
            return true;
        if (SameFile(above, info.st_dev, info.st_ino))
            return false;
        current.Reset(parent.Release());
        info = above;
    }
    return true;
}

bool CardGuard::OnCardByName(int folder) const
{
    struct stat info {};
    if (!m_bFoldsCase || ::fstat(folder, &info) != 0 || info.st_dev != m_device)
        return false;
    return StartsWithFolderIgnoringCase(PathOfDescriptor(folder), m_strPath);
}
