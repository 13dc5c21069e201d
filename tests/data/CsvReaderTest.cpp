/*
 * Tests CCsvReader's two readers and the file-error texts they show. Each case writes bytes to a
 * TempCard and reads them through a fresh reader whose messages go to RecordedMessages. It then
 * compares the return value, the values or rows read, and the list of shown messages. ReadCount
 * takes the last field of a count file's first two lines and says nothing when the file can't be
 * opened. ReadCsv skips a header line and collects data rows until an end mark, an unterminated
 * line, or a byte, field or record limit; it reports open failures and limits as messages. The
 * last test checks the errno-to-cause mapping and the message texts directly.
 */
#include "data/CCsvReader.h"
#include "data/FileError.h"
#include "data/ReadLimits.h"
#include "support/RecordedMessages.h"
#include "support/TempCard.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Flattens the reader's rows into plain string vectors so a whole read can be compared with one
// EXPECT_EQ; it dereferences each row without a check, so it relies on GetRow returning a row for
// every index below GetRowCount().
Rows RowsOf(const CCsvReader& reader)
{
    Rows rows;
    for (int i = 0; i < reader.GetRowCount(); ++i) {
        const CsvRow* row = reader.GetRow(i);
        std::vector<std::string> fields;
        for (std::size_t k = 0; k < row->FieldCount(); ++k)
            fields.emplace_back(row->Field(k));
        rows.push_back(fields);
    }
    return rows;
}

// One count-file case: the raw bytes and the expected m_strCount and m_strVersion, with name
// printed on failure.
struct CountCase {
    const char* name;
    std::string bytes;
    std::string count;
    std::string version;
};

// Every case returns 0 with no message. Each of the first two lines gives its last comma-separated
// field, CR bytes stay, and later lines are ignored. A missing second line leaves the version
// "****", while an empty one gives "". E.g. "a,b,12\nx,1.00\n" gives count "12" and version
// "1.00".
TEST(CountFile, LinesGiveCountAndVersion)
{
    const CountCase cases[] = {
        {"two lines, no final line feed", "12\n1.00", "12", "1.00"},
        {"CR LF lines keep their CR", "12\r\n1.00\r\n", "12\r", "1.00\r"},
        {"last field of a line counts", "a,b,12\nx,1.00\n", "12", "1.00"},
        {"line ending in a comma", "12,\n1.00\n", "", "1.00"},
        {"empty file", "", "", "****"},
        {"one line without line feed", "7", "7", "****"},
        {"one line with line feed", "5\n", "5", ""},
        {"third line ignored", "3\n1.00\nanything,at,all\n\n", "3", "1.00"},
        {"only CR bytes", "\r\r\r", "\r\r\r", "****"},
    };
    for (const CountCase& c : cases) {
        TempCard card;
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCount(card.Write("F.cnt", c.bytes)), 0) << c.name;
        EXPECT_EQ(reader.m_strCount, c.count) << c.name;
        EXPECT_EQ(reader.m_strVersion, c.version) << c.name;
        EXPECT_TRUE(messages.m_shown.empty()) << c.name;
    }
}

// A file that can't be opened, here a missing file or a folder, makes ReadCount return -1 without
// any message, leaving count "-1" and version "****".
TEST(CountFile, MissingOrDirectoryIsSilentFailure)
{
    TempCard card;
    card.MakeFolder("dir.cnt");
    for (const std::string& path : {card.Path("missing.cnt"), card.Path("dir.cnt")}) {
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCount(path), -1);
        EXPECT_EQ(reader.m_strCount, "-1");
        EXPECT_EQ(reader.m_strVersion, "****");
        EXPECT_TRUE(messages.m_shown.empty());
    }
}

// result is the number of data rows, or -1 when no header line ends in a line feed.
struct CsvCase {
    const char* name;
    std::string bytes;
    int result;
    Rows rows;
};

// The first line is a header and never becomes a row. A line whose first field starts with '*'
// ends the data, while '*' in a later field is data. A last line without a line feed is dropped,
// and an empty line is one empty field. E.g. "h\na\nb,c" returns 1 with rows {{"a"}}.
TEST(CsvFile, DataLinesBecomeRows)
{
    const CsvCase cases[] = {
        {"end mark stops the data", "h\na,b\nc\n*END\nd\n", 2, {{"a", "b"}, {"c"}}},
        {"empty fields kept", "h\na,,b\n", 1, {{"a", "", "b"}}},
        {"trailing comma gives an empty field", "h\na,\n", 1, {{"a", ""}}},
        {"CR stays in the last field", "h\r\na,b\r\n", 1, {{"a", "b\r"}}},
        {"unterminated last line dropped", "h\na\nb,c", 1, {{"a"}}},
        {"asterisk in second field is data", "h\na,*b\n", 1, {{"a", "*b"}}},
        {"empty line is one empty field", "h\na\n\nb\n", 3, {{"a"}, {""}, {"b"}}},
        {"header only", "h\n", 0, {}},
        {"header without line feed", "h", -1, {}},
        {"empty file", "", -1, {}},
        {"only CR bytes", "\r\r\r", -1, {}},
        {"NUL and binary bytes pass", std::string("h\n\0\xff,\x01\n", 7), 1,
         {{std::string("\0\xff", 2), "\x01"}}},
        {"end mark on the first data line", "h\n*\na\n", 0, {}},
    };
    for (const CsvCase& c : cases) {
        TempCard card;
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCsv(card.Write("F.CSV", c.bytes)), c.result) << c.name;
        EXPECT_EQ(RowsOf(reader), c.rows) << c.name;
        EXPECT_TRUE(messages.m_shown.empty()) << c.name;
    }
}

// 2 << 30 = 2,147,483,648 bytes, far beyond any line limit.
constexpr std::uintmax_t kTwoGiB = std::uintmax_t{2} << 30;

// A values file of a header and `lines` copies of `line` (each with its line feed).
std::string Lines(std::size_t lines, const std::string& line)
{
    // The header comes first, so `lines` counts data lines only; reserving once avoids regrowing
    // the string across the ten-million-line case.
    std::string csv = "h\n";
    csv.reserve(csv.size() + lines * (line.size() + 1));
    for (std::size_t i = 0; i < lines; ++i)
        csv += line + "\n";
    return csv;
}

// Builds the expected too-long message for `line` (1-based, header included), quoting
// kMaxLineBytes and kMaxLineFields; wholeFile picks the ending saying the file was not read at
// all, otherwise that nothing from that line on was read.
std::string TooLong(const std::string& path, int line, bool wholeFile = false)
{
    return path + " の " + std::to_string(line) + " 行目が長すぎます（1 行は " +
           std::to_string(kMaxLineBytes) + " バイト、" + std::to_string(kMaxLineFields) +
           " 項目まで）。\n" +
           (wholeFile ? "このファイルは読み込みませんでした。"
                      : std::to_string(line) + " 行目から後は読み込みませんでした。");
}

// Files far beyond anything the meter writes: reading stops at a limit, keeps
// the rows before it and says so once, naming the file.
TEST(CsvFile, HostileFilesStopAtALimitWithOneMessage)
{
    // kMaxLineBytes - 1 'x' bytes plus a comma: exactly kMaxLineBytes bytes before the line feed,
    // and two fields, the second empty.
    const std::string atLimit = std::string(kMaxLineBytes - 1, 'x') + ","; // 2 fields
    // kMaxLineFields - 1 commas give exactly kMaxLineFields empty fields; one more comma passes
    // the field limit.
    const std::string manyFields = std::string(kMaxLineFields - 1, ',');
    struct Case {
        const char* name;
        std::function<std::string(const TempCard&)> write;
        int result;
        std::size_t rows;
        int longLine; // 0: no message; -1: the too-many-records message
    } cases[] = {
        {"lines at the limits are read whole",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(2, atLimit) + manyFields + "\n"); },
         3, 3, 0},
        {"one byte past the line limit",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(2, "a,b") + atLimit + "x\nc\n"); },
         2, 2, 4},
        {"one field past the field limit",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(1, "a") + manyFields + ",\nc\n"); },
         1, 1, 3},
        {"a long end mark is still the end mark",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(1, "a") + "*" + atLimit + "\nc\n"); },
         1, 1, 0},
        {"2 GiB without a line feed (the header)",
         [&](const TempCard& c) { return c.WriteSparse("F.CSV", "", kTwoGiB); }, -1, 0, 1},
        {"2 GiB data line after a good one",
         [&](const TempCard& c) { return c.WriteSparse("F.CSV", Lines(1, "a"), kTwoGiB); }, 1, 1, 3},
        {"10,000 empty data lines are read whole",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(10000, "") + "*\n\n"); },
         10000, 10000, 0},
        {"an unterminated line after 10,000 is no record",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(10000, "") + "x"); },
         10000, 10000, 0},
        {"10 million empty data lines",
         [&](const TempCard& c) { return c.Write("F.CSV", Lines(10000000, "")); },
         10000, 10000, -1},
    };
    for (const Case& c : cases) {
        TempCard card;
        const std::string path = c.write(card);
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCsv(path), c.result) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(reader.GetRowCount()), c.rows) << c.name;
        // StoppedAtLimit holds exactly when a message is expected; the over-long '*' line and the
        // unterminated line after 10,000 rows end reading without it.
        EXPECT_EQ(reader.StoppedAtLimit(), c.longLine != 0) << c.name;
        std::vector<std::string> expected;
        // A positive longLine expects the too-long message; -1 expects the record-limit message,
        // raised by the 10,001st data line once 10,000 rows are kept.
        if (c.longLine > 0)
            expected.push_back(TooLong(path, c.longLine));
        else if (c.longLine < 0)
            expected.push_back(path + " には 10000 件を超えるデータがあります。\n"
                                      "10001 件目から後は読み込みませんでした。");
        EXPECT_EQ(messages.m_shown, expected) << c.name;
    }
    // Checks that fields at the limits keep all their bytes: the first row's first field holds all
    // kMaxLineBytes - 1 'x' bytes, and the second row has kMaxLineFields fields.
    TempCard card;
    RecordedMessages messages;
    CCsvReader reader(messages);
    ASSERT_EQ(reader.ReadCsv(card.Write("F.CSV", Lines(1, atLimit) + manyFields + "\n")), 2);
    EXPECT_EQ(reader.GetRow(0)->Field(0), std::string(kMaxLineBytes - 1, 'x'));
    EXPECT_EQ(reader.GetRow(1)->FieldCount(), kMaxLineFields);
}

// A too-long count or version line makes ReadCount return -1 with the whole-file message naming
// that line. The 2 GiB tail after two good lines is never reached, so that case returns 0 with
// "12" and "1.00".
TEST(CountFile, LongLinesMakeItUnusableButLaterLinesAreNotRead)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::uintmax_t size;
        int result;
        int longLine;
    } cases[] = {
        {"2 GiB count line", "", kTwoGiB, -1, 1},
        {"2 GiB version line", "12\n", kTwoGiB, -1, 2},
        {"too long by one byte", std::string(kMaxLineBytes + 1, '1') + "\n1.00\n", 0, -1, 1},
        {"2 GiB third line is never read", "12\n1.00\n", kTwoGiB, 0, 0},
    };
    for (const Case& c : cases) {
        TempCard card;
        // A nonzero size selects WriteSparse with that size; size 0 writes just the given bytes.
        const std::string path = c.size ? card.WriteSparse("F.cnt", c.bytes, c.size)
                                        : card.Write("F.cnt", c.bytes);
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCount(path), c.result) << c.name;
        // Only the last case has longLine 0, so the else branch checks the values read before its
        // long third line.
        if (c.longLine > 0) {
            EXPECT_EQ(messages.m_shown, std::vector<std::string>{TooLong(path, c.longLine, true)})
                << c.name;
        } else {
            EXPECT_EQ(reader.m_strCount, "12") << c.name;
            EXPECT_EQ(reader.m_strVersion, "1.00") << c.name;
            EXPECT_TRUE(messages.m_shown.empty()) << c.name;
        }
    }
}

// Unlike ReadCount, ReadCsv shows a file error box: the not-found text for a missing file and the
// access-denied text for a folder, returning -1 for both.
TEST(CsvFile, UnopenableFileShowsFileErrorBox)
{
    TempCard card;
    card.MakeFolder("DIR.CSV");
    struct Case {
        std::string path;
        std::string text;
    } cases[] = {
        {card.Path("NONE.CSV"), card.Path("NONE.CSV") + " が見つかりませんでした。"},
        {card.Path("DIR.CSV"), card.Path("DIR.CSV") + " へのｱｸｾｽは拒否されました。"},
    };
    for (const Case& c : cases) {
        RecordedMessages messages;
        CCsvReader reader(messages);
        EXPECT_EQ(reader.ReadCsv(c.path), -1);
        EXPECT_EQ(messages.m_shown, std::vector<std::string>{c.text});
    }
}

// Reads a file that is not readable to the reader's user; as root the read
// runs in a child process that has given up root.
bool UnreadableFileReportsAccessDenied(const std::string& path)
{
    // True only if the read returns -1 and shows exactly one access-denied message naming path.
    RecordedMessages messages;
    CCsvReader reader(messages);
    return reader.ReadCsv(path) == -1 &&
           messages.m_shown == std::vector<std::string>{path + " へのｱｸｾｽは拒否されました。"};
}

TEST(CsvFile, UnreadableFileIsAccessDenied)
{
    TempCard card;
    const std::string path = card.Write("F.CSV", "h\na\n");
    // With no permission bits an ordinary user can't open the file; root ignores them, hence the
    // fork below.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    if (geteuid() != 0) {
        EXPECT_TRUE(UnreadableFileReportsAccessDenied(path));
        return;
    }
    // The child gives up root and reports through its exit status, so the test process keeps its
    // own ids.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is set before the user, because once setuid leaves root the process can no
        // longer change its group; if either call fails the child exits 1.
        const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
        // _exit skips the atexit handlers and stdio flushing of the child's copy of the test
        // process.
        _exit(dropped && UnreadableFileReportsAccessDenied(path) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Passes only if the child exited normally with status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Each error the viewer can meet has its own words in the file error box.
TEST(FileError, EachErrnoHasItsOwnWords)
{
    // Each errno maps to one cause and a text with the path filled in. EACCES and EPERM share
    // AccessDenied, ELOOP and EMLINK share TooManyLinks, and the ENOSPC text names no path.
    const struct {
        int error;
        FileErrorCause cause;
        const char* text;
    } cases[] = {
        {EROFS, FileErrorCause::ReadOnlyFileSystem, "/m/x.bmp は読み取り専用のファイル システムにあるため、書き込めません。"},
        {ENOSPC, FileErrorCause::DiskFull, "ディスクの空き容量が不足しています"},
        {EDQUOT, FileErrorCause::QuotaExceeded, "ディスクの使用量の上限 (クォータ) に達したため、/m/x.bmp に書き込めません。"},
        {EACCES, FileErrorCause::AccessDenied, "/m/x.bmp へのｱｸｾｽは拒否されました。"},
        {EPERM, FileErrorCause::AccessDenied, "/m/x.bmp へのｱｸｾｽは拒否されました。"},
        {ENOENT, FileErrorCause::NotFound, "/m/x.bmp が見つかりませんでした。"},
        {ENAMETOOLONG, FileErrorCause::NameTooLong, "/m/x.bmp は名前が長すぎます。"},
        {ELOOP, FileErrorCause::TooManyLinks, "/m/x.bmp はリンクが多すぎるため、たどれませんでした。"},
        {EMLINK, FileErrorCause::TooManyLinks, "/m/x.bmp はリンクが多すぎるため、たどれませんでした。"},
        {EIO, FileErrorCause::HardwareIo, "/m/x.bmp へのｱｸｾｽ中にﾊｰﾄﾞｳｪｱ I/O ｴﾗｰが報告されました。"},
        {ENOTDIR, FileErrorCause::NotAFolder, "/m/x.bmp のパスの途中にフォルダではないものがあります。"},
        {EISDIR, FileErrorCause::IsAFolder, "/m/x.bmp はフォルダです。"},
        {EMFILE, FileErrorCause::TooManyOpenFiles, "開いているﾌｧｲﾙが多すぎるため、/m/x.bmp を開けませんでした。"},
        {ETXTBSY, FileErrorCause::SharingViolation, "/m/x.bmp へのｱｸｾｽ中に共有違反が発生しました。"},
        {ENOLCK, FileErrorCause::LockViolation, "/m/x.bmp へのｱｸｾｽ中にﾛｯｸ違反が発生しました。"},
        {EINVAL, FileErrorCause::BadPath, "/m/x.bmp には無効なﾊﾟｽが含まれています。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileErrorCauseFromErrno(c.error), c.cause) << c.error;
        EXPECT_EQ(FileErrorTextOfErrno(c.error, "/m/x.bmp"), c.text) << c.error;
    }
    // One without words of its own: ours, then the system's on a line of its own.
    EXPECT_EQ(FileErrorCauseFromErrno(EFBIG), FileErrorCause::Other);
    // An errno with no words of its own gets the generic text, then on a new line its number and
    // strerror text in parentheses.
    EXPECT_EQ(FileErrorTextOfErrno(EFBIG, "/m/x.bmp"), "/m/x.bmp へのｱｸｾｽ中に不明なｴﾗｰが発生しました。\n(" +
                                                           std::to_string(EFBIG) + ": " + std::strerror(EFBIG) + ")");
    // EndOfFile has no errno, so its text comes from FileErrorText given the cause itself.
    EXPECT_EQ(FileErrorText(FileErrorCause::EndOfFile, "/c/F.CSV"), "/c/F.CSV の末尾以降にｱｸｾｽしようとしました。");
}

} // namespace
