#pragma once

#include <string>

// The causes the file error box distinguishes, each with its own text.
enum class FileErrorCause {
    NotFound,
    BadPath,
    NameTooLong,
    TooManyLinks,
    NotAFolder, // a part of the path that should be a folder is none
    IsAFolder,
    TooManyOpenFiles,
    AccessDenied,
    ReadOnlyFileSystem,
    SharingViolation,
    LockViolation,
    HardwareIo,
    EndOfFile,
    // ENOSPC: the most common failure of a save, worth its own words.
    DiskFull,
    QuotaExceeded,
    // A write refused because it would land in the card (kErrorInsideCard).
    InsideCard,
    Other,
};

FileErrorCause FileErrorCauseFromErrno(int error);

// The file error box's text for the cause, with the path in place of "%1"
// where the text names one.
std::string FileErrorText(FileErrorCause cause, const std::string& path);
// The same for the errno `error`; for one without words of its own, the
// system's text follows ours on a line of its own.
std::string FileErrorTextOfErrno(int error, const std::string& path);
