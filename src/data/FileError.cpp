/*
 * Turns a failed file call into text for the file error box. An errno is folded into a
 * FileErrorCause, the cause picks a template, and the path replaces the template's "%1".
 * FileErrorTextOfErrno runs the whole path and adds the system's description only for errnos that
 * fall to Other. A cause set directly still gets its text, for example EndOfFile, which no errno
 * yields here.
 */
#include "data/FileError.h"

#include "data/WholeFile.h"

#include <cerrno>
#include <cstring>

FileErrorCause FileErrorCauseFromErrno(int error)
{
    // Several errnos share a cause: ELOOP and EMLINK both read as TooManyLinks, and every unlisted
    // value falls to Other. kErrorInsideCard must differ from each errno listed here, since equal
    // case labels do not compile.
    switch (error) {
    case ENOENT:
        return FileErrorCause::NotFound;
    case ENAMETOOLONG:
        return FileErrorCause::NameTooLong;
    case ELOOP:
    case EMLINK:
        return FileErrorCause::TooManyLinks;
    case ENOTDIR:
        return FileErrorCause::NotAFolder;
    case EISDIR:
        return FileErrorCause::IsAFolder;
    case EINVAL:
        return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
        return FileErrorCause::AccessDenied;
    case EROFS:
        return FileErrorCause::ReadOnlyFileSystem;
    case ETXTBSY:
    case EBUSY:
        return FileErrorCause::SharingViolation;
    case ENOSPC:
        return FileErrorCause::DiskFull;
    case EDQUOT:
        return FileErrorCause::QuotaExceeded;
    case kErrorInsideCard:
        return FileErrorCause::InsideCard;
    case ENOLCK:
    case EDEADLK:
        return FileErrorCause::LockViolation;
    case EIO:
    case ENXIO:
    case ENODEV:
        return FileErrorCause::HardwareIo;
    default:
        return FileErrorCause::Other;
    }
}

namespace {

const char* TextTemplate(FileErrorCause cause)
{
    // Other, and any value outside the listed ones, gets the fallback text after the switch.
    // DiskFull's text holds no "%1", so its path is not shown.
    switch (cause) {
    case FileErrorCause::NotFound:
        return "%1 が見つかりませんでした。";
    case FileErrorCause::BadPath:
        return "%1 には無効なﾊﾟｽが含まれています。";
    case FileErrorCause::NameTooLong:
        return "%1 は名前が長すぎます。";
    case FileErrorCause::TooManyLinks:
        return "%1 はリンクが多すぎるため、たどれませんでした。";
    case FileErrorCause::NotAFolder:
        return "%1 のパスの途中にフォルダではないものがあります。";
    case FileErrorCause::IsAFolder:
        return "%1 はフォルダです。";
    case FileErrorCause::TooManyOpenFiles:
        return "開いているﾌｧｲﾙが多すぎるため、%1 を開けませんでした。";
    case FileErrorCause::AccessDenied:
        return "%1 へのｱｸｾｽは拒否されました。";
    case FileErrorCause::ReadOnlyFileSystem:
        return "%1 は読み取り専用のファイル システムにあるため、書き込めません。";
    case FileErrorCause::SharingViolation:
        return "%1 へのｱｸｾｽ中に共有違反が発生しました。";
    case FileErrorCause::LockViolation:
        return "%1 へのｱｸｾｽ中にﾛｯｸ違反が発生しました。";
    case FileErrorCause::HardwareIo:
        return "%1 へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。";
    case FileErrorCause::EndOfFile:
        return "%1 の末尾以降にｱｸｾｽしようとしました。";
    case FileErrorCause::DiskFull:
        return "ディスクの空き容量が不足しています";
    case FileErrorCause::QuotaExceeded:
        return "ディスクの使用量の上限 (クォータ) に達したため、%1 に書き込めません。";
    case FileErrorCause::InsideCard:
        return "%1 はカードの中にあります。カードの中には保存できません。\nカードの外の保存先を選んでください。";
    case FileErrorCause::Other:
        break;
    }
    return "%1 へのｱｸｾｽ中に不明なｴﾗｰが発生しました。";
}

} // namespace

std::string FileErrorText(FileErrorCause cause, const std::string& path)
{
    std::string text = TextTemplate(cause);
    // Only the first "%1" is replaced, and the search runs once, so a path that itself contains
    // "%1" is not expanded again.
    if (const std::size_t at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

std::string FileErrorTextOfErrno(int error, const std::string& path)
{
    const FileErrorCause cause = FileErrorCauseFromErrno(error);
    std::string text = FileErrorText(cause, path);
    // Only errors without words of their own get the system text. For example, EFBIG, unlisted
    // above, gives the generic text plus a line "(<number>: <strerror text>)". Zero adds nothing.
    if (cause == FileErrorCause::Other && error != 0)
        text += "\n(" + std::to_string(error) + ": " + std::strerror(error) + ")";
    return text;
}
