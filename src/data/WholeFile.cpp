#include "data/WholeFile.h"

#include "data/CardGuard.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The names of our hidden files: what RemoveLeftovers looks for.
constexpr const char* kLeftoverPrefix = ".kr80a-";
// A hidden file of ours not written to for this long, and held by no
// writer, was left by one that was killed.
constexpr auto kLeftoverAge = std::chrono::minutes(2);

// 0 when every byte got there, however the system splits the writes.
int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

// A hidden name of ours for a new file, unique to this process and call.
std::string TemporaryName()
{
    static std::atomic<unsigned> count{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char name[64];
    std::snprintf(name, sizeof name, "%s%d-%u-%llx", kLeftoverPrefix, static_cast<int>(::getpid()), count++,
                  static_cast<unsigned long long>(now) & 0xFFFFFF);
    return name;
}

// A new file under a hidden name in `folder`, locked for as long as it is
// open so that RemoveLeftovers of another copy leaves it alone.
int OpenNamedFile(int folder, mode_t mode, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName();
        const int fd = ::openat(folder, name.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    name.clear();
    errno = error;
    return -1;
}

// A file in `folder` for the new content: unnamed where the file system
// allows (a kill then leaves nothing behind), else under a hidden name given
// back in `name`. An unnamed file is made with `mode` already.
int OpenNewFile(int folder, mode_t mode, std::string& name)
{
    name.clear();
    const int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    return fd >= 0 ? fd : OpenNamedFile(folder, mode, name);
}

// Whether the system has refused to link a file by its descriptor alone,
// which needs a privilege; from then on the file table in /proc is used.
std::atomic<bool> linkByDescriptorRefused{false};

// Gives the open unnamed file `fd` the name `name` in `folder` (a folder's
// descriptor); never replaces a file of that name.
int LinkAt(int fd, int folder, const std::string& name)
{
    if (!linkByDescriptorRefused.load(std::memory_order_relaxed)) {
        if (::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != ENOENT)
            return errno;
        linkByDescriptorRefused = true;
    }
    // Without the right to link by descriptor the process's own file table
    // in /proc does the same.
    const std::string own = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, own.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

// Gives the unnamed file a name in `folder`: the target's own when there is
// no target yet (nothing to rename then), else a hidden one.
int NameUnnamedFile(int fd, int folder, const std::string& target, bool targetExists, std::string& name)
{
    if (!targetExists && LinkAt(fd, folder, target) == 0) {
        name = target;
        return 0;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = TemporaryName();
        const int error = LinkAt(fd, folder, name);
        if (error != EEXIST) {
            if (error != 0)
                name.clear();
            return error;
        }
    }
    name.clear();
    return EEXIST;
}

void SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

std::string LeafOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder `path` opened to make names in, as it is now; checked against
// `card` when one is given. -1 with `error` set otherwise.
int OpenFolder(const std::string& path, const CardGuard* card, int& error)
{
    const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (card && card->ContainsFolder(fd)) {
        ::close(fd);
        error = kErrorInsideCard;
        return -1;
    }
    return fd;
}

} // namespace

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

WholeFileWriter::WholeFileWriter(const std::string& target, const WholeFileOptions& options)
    : m_target(WrittenPath(target)), m_leaf(LeafOf(m_target)), m_options(options)
{
    if (m_target.empty()) {
        m_error = errno;
        return;
    }
    if (m_leaf.empty() || m_leaf == "." || m_leaf == "..") {
        m_error = EISDIR;
        return;
    }
    m_folder = OpenFolder(FolderOf(m_target), options.card, m_error);
    if (m_folder < 0)
        return;
    // What stands at the name now, seen in the folder just opened.
    struct stat info {};
    if (::fstatat(m_folder, m_leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            OpenBeside(nullptr);
        else
            m_error = errno;
    } else if (S_ISREG(info.st_mode)) {
        OpenBeside(&info);
    } else if (S_ISDIR(info.st_mode)) {
        m_error = EISDIR;
    } else if (S_ISLNK(info.st_mode)) {
        m_error = EAGAIN; // made a link since it was followed: not followed now
    } else {
        OpenInPlace();
    }
}

WholeFileWriter::~WholeFileWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_committed && !m_name.empty())
        ::unlinkat(m_folder, m_name.c_str(), 0);
    if (m_folder >= 0)
        ::close(m_folder);
}

// A device, FIFO or socket takes the bytes as they come; replacing it would
// put a plain file where the system expects the device.
void WholeFileWriter::OpenInPlace()
{
    m_inPlace = true;
    m_fd = ::openat(m_folder, m_leaf.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd < 0)
        m_error = errno;
}

// The new file beside the target, with the target's permissions (and owner,
// where a superuser replaces another user's file), or those of a new file.
void WholeFileWriter::OpenBeside(const struct stat* old)
{
    m_targetExists = old != nullptr;
    // A new file is made with its mode; a replaced one takes the old file's,
    // which the umask must not cut.
    m_fd = OpenNewFile(m_folder, old ? 0600 : m_options.newFileMode, m_name);
    if (m_fd < 0) {
        m_error = errno;
        return;
    }
    const bool madeWithMode = !old && m_name.empty();
    if (!madeWithMode && ::fchmod(m_fd, old ? old->st_mode & 07777 : m_options.newFileMode) != 0)
        m_error = errno;
    if (old && old->st_uid != ::geteuid() && ::fchown(m_fd, old->st_uid, old->st_gid) != 0) {
        // Only a superuser can give a file away; anyone else writes their own.
    }
}

int WholeFileWriter::Write(std::string_view bytes)
{
    if (m_error == 0)
        m_error = WriteAll(m_fd, bytes);
    return m_error;
}

int WholeFileWriter::Commit()
{
    if (m_fd < 0)
        return m_error;
    if (!m_inPlace && m_error == 0 && m_options.flush && ::fsync(m_fd) != 0)
        m_error = errno;
    if (!m_inPlace && m_error == 0 && m_name.empty())
        m_error = NameUnnamedFile(m_fd, m_folder, m_leaf, m_targetExists, m_name);
    if (::close(m_fd) != 0 && m_error == 0)
        m_error = errno;
    m_fd = -1;
    if (m_inPlace || m_error != 0)
        return m_error;
    // Within the one folder checked: the rename replaces whatever entry the
    // name holds now, and follows nothing.
    if (m_name != m_leaf && ::renameat(m_folder, m_name.c_str(), m_folder, m_leaf.c_str()) != 0)
        return m_error = errno;
    m_committed = true;
    if (m_options.flush)
        SyncFolder(m_folder);
    return 0;
}

int WriteWholeFile(const std::string& target, std::string_view bytes, const WholeFileOptions& options)
{
    WholeFileWriter writer(target, options);
    writer.Write(bytes);
    return writer.Commit();
}

int SyncFileSystemOf(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

NewFilesFolder::NewFilesFolder(const std::string& folder, const CardGuard* card) : m_folder(folder), m_card(card)
{
    m_fd = OpenFolder(folder, card, m_error);
}

NewFilesFolder::~NewFilesFolder()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

int NewFilesFolder::Write(const std::string& name, std::string_view bytes, const WholeFileOptions& options) const
{
    if (m_fd < 0)
        return m_error;
    const int fd = ::openat(m_fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, options.newFileMode);
    if (fd < 0)
        return errno == EOPNOTSUPP || errno == EISDIR ? WriteBeside(name, bytes, options) : errno;
    int error = WriteAll(fd, bytes);
    if (error == 0 && options.flush && ::fsync(fd) != 0)
        error = errno;
    bool named = false;
    if (error == 0) {
        error = LinkAt(fd, m_fd, name);
        named = error == 0;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    // A close that fails may have lost bytes already under the name.
    if (error != 0 && named)
        ::unlinkat(m_fd, name.c_str(), 0);
    return error;
}

// Where the file system has no unnamed files, the writer of one file by its
// path does the same under a hidden name, once it is sure the name is free.
int NewFilesFolder::WriteBeside(const std::string& name, std::string_view bytes,
                                const WholeFileOptions& options) const
{
    struct stat info {};
    if (::fstatat(m_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    WholeFileOptions guarded = options;
    guarded.card = m_card;
    return WriteWholeFile(m_folder + "/" + name, bytes, guarded);
}

namespace {

bool IsLeftover(int folder, const char* name, std::chrono::system_clock::time_point now)
{
    struct stat info {};
    if (std::strncmp(name, kLeftoverPrefix, std::strlen(kLeftoverPrefix)) != 0 ||
        ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return false;
    const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    if (now - written < kLeftoverAge)
        return false;
    // A writer holds its file locked while it lives.
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return !held;
}

} // namespace

int RemoveLeftovers(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    const auto now = std::chrono::system_clock::now();
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (IsLeftover(::dirfd(dir), entry->d_name, now) && ::unlinkat(::dirfd(dir), entry->d_name, 0) == 0)
            ++removed;
    }
    ::closedir(dir);
    return removed;
}
