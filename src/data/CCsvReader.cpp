/*
 * Reads the card's two kinds of comma-separated file while bounding each line's bytes and fields.
 * A count file gives a count from its first line and a version from its second. A values file
 * gives a list of rows after its first line is skipped. Both open through OpenFile, which resets
 * per-file state and falls back to another letter case. ReadField is the one tokenizer, tracking
 * bytes and separators per line and reporting overflow as fieldLineTooLong. Failures become scan
 * messages through the shared Messages object.
 */
#include "data/CCsvReader.h"

#include "data/CardBounds.h"
#include "data/CardFiles.h"
#include "data/Messages.h"
#include "data/ReadLimits.h"

CCsvReader::CCsvReader(Messages& messages) : m_messages(messages) {}

// Reads up to the separator or a newline, but no more than the bytes the current line still has
// left, so no line is read past kMaxLineBytes.
short CCsvReader::ReadField(char separator)
{
    m_strField.clear();
    const int delimiter =
        m_file.ReadUntil(separator, '\n', m_strField, kMaxLineBytes - m_nLineBytes);
    if (delimiter == ReadOnlyFile::kEndOfFile)
        return fieldEndOfFile;
    if (delimiter == ReadOnlyFile::kPastLimit)
        return LineTooLong();
    if (delimiter == '\n') {
        StartLine();
        return fieldEndOfLine;
    }
    // The +1 counts the separator. After fields of 3 and 5 bytes the line has used 10 bytes and 2
    // separators.
    m_nLineBytes += m_strField.size() + 1;
    // kMaxLineFields separators already mean kMaxLineFields + 1 fields, which is one too many.
    if (m_nLineBytes > kMaxLineBytes || ++m_nLineSeparators >= kMaxLineFields)
        return LineTooLong();
    return fieldSeparator;
}

int CCsvReader::ReadCount(const std::string& path)
{
    // A null folder means the name is used as a path as given, with no lookup in another letter
    // case.
    return ReadCountFile(nullptr, path);
}

int CCsvReader::ReadCount(const CardFolder& folder, const std::string& name)
{
    return ReadCountFile(&folder, name);
}

int CCsvReader::ReadCsv(const std::string& path)
{
    return ReadCsvFile(nullptr, path);
}

int CCsvReader::ReadCsv(const CardFolder& folder, const std::string& name)
{
    return ReadCsvFile(&folder, name);
}

int CCsvReader::ReadCountFile(const CardFolder* folder, const std::string& name)
{
    // These defaults stay when a line is missing: "-1" for the count and "****" for the version.
    m_strVersion = "****";
    m_strCount = "-1";
    FileErrorCause cause{};
    // A count file that is missing, unopenable or outside the card gets no message here; only the
    // flags set by OpenFile tell why.
    if (!OpenFile(folder, name, &cause))
        return -1;
    try {
        // Each line's value is its last field, so a later field of the same
        // line overwrites the one stored before it.
        int line = 0;
        for (;;) {
            const short result = ReadField(',');
            if (result == fieldLineTooLong) {
                m_bUnreadable = true;
                // A too-long line makes the whole count file unreadable, and the limit message
                // says that the file was not read.
                ReportLimit(true);
                return -1;
            }
            // For the content 12 then 1.00 on two lines, the count becomes 12 and the version
            // 1.00. With 12,34 on the first line the count is 34.
            if (line == 0)
                m_strCount = m_strField;
            else
                m_strVersion = m_strField;
            if (result == fieldEndOfFile)
                break;
            if (result == fieldEndOfLine && ++line == 2)
                break; // later lines mean nothing
        }
    } catch (const FileException& error) {
        m_bUnreadable = true;
        ReportError(error.m_cause, "");
        return -1;
    }
    return 0;
}

int CCsvReader::ReadCsvFile(const CardFolder* folder, const std::string& name)
{
    m_nRows = 0;
    FileErrorCause cause{};
    if (!OpenFile(folder, name, &cause)) {
        // A values file that cannot be opened is reported with its path, unless it lay outside the
        // card.
        if (!m_bOutside)
            ReportError(cause, m_strPath);
        return -1;
    }
    try {
        // The first line is skipped. A file that ends inside it gives -1 silently; a first line
        // that is too long gives -1 with a limit message.
        if (SkipLines(1) < 0) {
            if (m_nLongLine > 0)
                ReportLimit(false);
            m_file.Close();
            return -1;
        }
        ClearRows();
        CsvRow row;
        std::size_t field = 0;
        for (;;) {
            const short result = ReadField(',');
            if (result == fieldEndOfFile)
                break; // an unterminated last line is dropped
            // A first field starting with * ends the data. It is checked before the length test,
            // so an overlong end line is not reported.
            if (field == 0 && !m_strField.empty() && m_strField[0] == '*') {
                m_nLongLine = 0; // however long, the end mark ends the data
                break;
            }
            if (result == fieldLineTooLong) {
                ReportLimit(false);
                break;
            }
            row.AddField(m_strField);
            if (result == fieldEndOfLine) {
                // The limit is checked when a row is complete, so the row that would go past
                // kMaxRecordsPerFile is dropped, not stored.
                if (GetRowCount() == kMaxRecordsPerFile) {
                    m_bTooManyRows = true;
                    ReportLimit(false);
                    break;
                }
                // The next row reserves a quarter more bytes than this one held, and the same
                // field count: after a 40-byte row it reserves 50 bytes.
                const std::size_t bytes = row.ByteCount();
                const std::size_t fields = row.FieldCount();
                m_rows.push_back(std::move(row));
                row = CsvRow();
                row.Reserve(bytes + bytes / 4, fields);
                field = 0;
            } else {
                ++field;
            }
        }
    } catch (const FileException& error) {
        m_bUnreadable = true;
        ReportError(error.m_cause, "");
        return -1;
    }
    // Rows kept before a limit or an end mark still count; only a read error gives -1.
    m_nRows = GetRowCount();
    return m_nRows;
}

int CCsvReader::SkipLines(int n)
{
    for (int skipped = 0; skipped < n; ++skipped) {
        const short result = ReadField('\n');
        if (result == fieldEndOfFile || result == fieldLineTooLong)
            return -1;
    }
    // Returns 1 after skipping at least one line, and 0 when asked to skip none.
    return n > 0 ? 1 : 0;
}

const CsvRow* CCsvReader::GetRow(int index) const
{
    // An index out of range gives null instead of failing.
    if (index < 0 || index >= GetRowCount())
        return nullptr;
    return &m_rows[static_cast<std::size_t>(index)];
}

bool CCsvReader::OpenFile(const CardFolder* folder, const std::string& name, FileErrorCause* cause)
{
    m_nLine = 0;
    m_nLineBytes = m_nLineSeparators = 0;
    m_nLongLine = 0;
    m_bTooManyRows = false;
    // Every flag from the previous file is cleared first, so callers see only this open's outcome.
    m_bOutside = m_bUnreadable = m_bFound = false;
    const bool opened = OpenAsFound(folder, name, cause);
    if (m_bOutside)
        return false;
    // A file that is simply absent leaves m_bUnreadable false; any other open error sets it.
    if (!opened && *cause != FileErrorCause::NotFound)
        m_bUnreadable = true;
    m_bFound = opened;
    return opened;
}

bool CCsvReader::OpenAsFound(const CardFolder* folder, const std::string& name, FileErrorCause* cause)
{
    // The open answers whether the name is there as spelt; only when it is
    // not is the folder listed for another letter case. Once it is listed,
    // the listing answers first.
    m_strPath = !folder ? name : folder->Listed() ? folder->Find(name) : folder->SpeltPath(name);
    if (OpenWithinBounds(cause))
        return true;
    if (!folder || m_bOutside || *cause != FileErrorCause::NotFound)
        return false;
    const std::string found = folder->Find(name);
    // If the listing names the same path already tried, there is nothing else to open.
    if (found == m_strPath)
        return false;
    m_strPath = found;
    return OpenWithinBounds(cause);
}

bool CCsvReader::OpenWithinBounds(FileErrorCause* cause)
{
    const ReadOnlyFile::OpenResult result = m_file.OpenWithin(m_strPath, m_pBounds, cause);
    // An Outside result is remembered, so callers stop without retrying or reporting.
    m_bOutside = result == ReadOnlyFile::Outside;
    return result == ReadOnlyFile::Opened;
}

void CCsvReader::StartLine()
{
    ++m_nLine;
    m_nLineBytes = m_nLineSeparators = 0;
}

short CCsvReader::LineTooLong()
{
    m_nLongLine = m_nLine + 1;
    return fieldLineTooLong;
}

void CCsvReader::ReportError(FileErrorCause cause, const std::string& path)
{
    m_messages.ShowScanMessage(ScanMessageKind::FileError, FileErrorText(cause, path));
}

void CCsvReader::ReportLimit(bool wholeFile)
{
    constexpr const char* kRestNotRead = "から後は読み込みませんでした。";
    std::string text = m_strPath;
    // The message is in Japanese. With too many rows it names record kMaxRecordsPerFile + 1 as the
    // first not read. Otherwise it names the long line and the limits, then says whether the whole
    // file or everything from that line on was not read.
    if (m_bTooManyRows) {
        text += " には " + std::to_string(kMaxRecordsPerFile) + " 件を超えるデータがあります。\n" +
                std::to_string(kMaxRecordsPerFile + 1) + " 件目" + kRestNotRead;
    } else {
        const std::string line = std::to_string(m_nLongLine);
        text += " の " + line + " 行目が長すぎます（1 行は " + std::to_string(kMaxLineBytes) +
                " バイト、" + std::to_string(kMaxLineFields) + " 項目まで）。\n";
        text += wholeFile ? "このファイルは読み込みませんでした。" : line + " 行目" + kRestNotRead;
    }
    m_messages.ShowScanMessage(ScanMessageKind::ReadLimit, text);
}
