#pragma once

#include <string>
#include <sys/types.h>

// Keeps every file we write out of the card, which is only ever read.
//
// The card is known by its identity on the file system (device and inode of
// its folder), not by the spelling of a path: a path in another letter case
// on a FAT card, a link, "..", or a second mount of the card elsewhere all
// lead to the same folder and are refused alike.
class CardGuard {
public:
    // Guards nothing: every place is outside.
    CardGuard() = default;
    // Guards the folder `card` as it is now. A card that is not there (taken
    // out) cannot be written into: everything is outside.
    explicit CardGuard(const std::string& card);

    // A file or folder written at `path` (there or not) would land in the
    // card: the folder it would be made in is the card or lies below it. The
    // path is followed as a writer follows it: links (a dangling one to where
    // it points), "..", and for a path not there yet its deepest existing folder.
    bool Contains(const std::string& path) const;
    // The folder open as descriptor `folder` is the card or lies below it.
    bool ContainsFolder(int folder) const;

private:
    bool OnCardByName(int folder) const;

    bool m_bGuarding = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    // Where the card's file system folds letter case (a FAT card), its
    // folder's path with links resolved: a file system in user space may
    // give each spelling of one folder an identity of its own.
    bool m_bFoldsCase = false;
    std::string m_strPath;
};

// Where a file written at `path` lands, links followed as the one writer
// follows them: each link on the way (a dangling one too) is replaced by the
// place it points to, until a name that is no link or does not exist. The
// path itself when it is no link; empty with errno set when the links loop.
std::string WrittenPath(const std::string& path);
