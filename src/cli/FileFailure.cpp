/*
 * Turns a failed file operation's errno, or the card guard's own code, into a sentence in the
 * user's language. A reason from the hand-on library that is no system error arrives as error 0
 * with English text. The two known ones are translated; any other is passed on as it is.
 */
#include "cli/FileFailure.h"

#include "cli/Translation.h"
#include "data/WholeFile.h"

#include <cerrno>
#include <cstring>

std::string FileFailureCause(int error, const std::string& fallback)
{
    switch (error) {
    case 0:
        // The hand-on library's own reasons, said in the user's language.
        if (fallback == "the report could not be drawn")
            return Tr("kr80a", "the report could not be drawn");
        if (fallback == "the picture could not be encoded")
            return Tr("kr80a", "the picture could not be encoded");
        // Error 0 with an empty fallback reads "unknown error".
        return fallback.empty() ? Tr("kr80a", "unknown error") : fallback;
    case kErrorInsideCard:
        return Tr("kr80a", "it lies inside the card, which is only ever read");
    case EROFS:
        return Tr("kr80a", "the file system is read-only");
    case ENOSPC:
        return Tr("kr80a", "the disk is full");
    case EDQUOT:
        return Tr("kr80a", "the disk quota is used up");
    case EACCES:
    // Both codes give the same words, as the user's remedy is the same.
    case EPERM:
        return Tr("kr80a", "access denied");
    case ENOENT:
        return Tr("kr80a", "no such file or folder");
    case ENAMETOOLONG:
        return Tr("kr80a", "the name is too long");
    case ELOOP:
    case EMLINK:
        return Tr("kr80a", "too many links");
    case EIO:
        return Tr("kr80a", "input/output error of the device");
    case ENOTDIR:
        return Tr("kr80a", "a part of the path is not a folder");
    case EISDIR:
        return Tr("kr80a", "it is a folder");
    case EMFILE:
    case ENFILE:
        return Tr("kr80a", "too many open files");
    case EFBIG:
        return Tr("kr80a", "the file is too large");
    // E.g. an error with no case of its own gives "system error <number> (<system text>)".
    default:
        // The system's words last: the Japanese text leaves them out, so
        // that a line never mixes two languages.
        return WithArguments(Tr("kr80a", "system error %1 (%2)"), {std::to_string(error), std::strerror(error)});
    }
}
