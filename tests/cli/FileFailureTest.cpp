// Every cause of a failed read or write that the tool can meet has words of
// its own in both languages, never the system's English inside Japanese.
#include "cli/FileFailure.h"
#include "cli/LeftOutReason.h"
#include "cli/Translation.h"
#include "data/WholeFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

struct CauseCase {
    int error;
    const char* english;
    const char* japanese;
};

const CauseCase kCauses[] = {
    {EROFS, "the file system is read-only", "読み取り専用のファイルシステムです"},
    {ENOSPC, "the disk is full", "ディスクの空き容量が不足しています"},
    {EDQUOT, "the disk quota is used up", "ディスクの使用量の上限に達しています"},
    {EACCES, "access denied", "アクセスが拒否されました"},
    {EPERM, "access denied", "アクセスが拒否されました"},
    {ENOENT, "no such file or folder", "ファイルまたはフォルダがありません"},
    {ENAMETOOLONG, "the name is too long", "名前が長すぎます"},
    {ELOOP, "too many links", "リンクが多すぎます"},
    {EMLINK, "too many links", "リンクが多すぎます"},
    {EIO, "input/output error of the device", "装置の入出力エラーです"},
    {ENOTDIR, "a part of the path is not a folder", "パスの途中がフォルダではありません"},
    {EISDIR, "it is a folder", "フォルダです"},
    {kErrorInsideCard, "it lies inside the card, which is only ever read", "カードの中にあります"},
};

bool HasLatinLetters(const std::string& text)
{
    for (const char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    return false;
}

// English first (no catalogue loaded), then the Japanese catalogue: one
// process loads it once.
TEST(FileFailureTest, EachCauseHasItsOwnWordsInBothLanguages)
{
    for (const CauseCase& c : kCauses)
        EXPECT_EQ(FileFailureCause(c.error), c.english) << c.error;
    // One the tool has no words for: ours, then the system's.
    EXPECT_EQ(FileFailureCause(EXDEV), std::string("system error ") + std::to_string(EXDEV) + " (" +
                                           std::strerror(EXDEV) + ")");
    LeftOutCause lost;
    lost.m_problem = LeftOutCause::Problem::Missing;
    lost.m_strFile = "03.CSV";
    lost.m_nFirstLost = 3;
    lost.m_nLastLost = 5;
    EXPECT_EQ(LeftOutReason(lost), "there is no values file 03.CSV (records 3 to 5 were not read)");

    setenv("LANG", "ja_JP.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    LoadTranslation();
    for (const CauseCase& c : kCauses) {
        const std::string said = FileFailureCause(c.error);
        EXPECT_NE(said.find(c.japanese), std::string::npos) << c.error << ": " << said;
        EXPECT_FALSE(HasLatinLetters(said)) << c.error << ": " << said;
    }
    const std::string unknown = FileFailureCause(EXDEV);
    EXPECT_FALSE(HasLatinLetters(unknown)) << unknown;
    EXPECT_NE(unknown.find(std::to_string(EXDEV)), std::string::npos) << unknown;
    EXPECT_EQ(LeftOutReason(lost), "データファイル 03.CSV がありません（3 件目から 5 件目までを読み込みませんでした）");
    // The reason the tool gives is the one the viewer shows.
    EXPECT_EQ(LeftOutReason(lost), LeftOutReasonText(lost));
}

} // namespace
