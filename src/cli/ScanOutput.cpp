/*
 * Terminal and JSON output for the scan. OneLine escapes text so it fits one terminal line, and
 * ConsoleMessages sends the scan's messages through it to standard error. The JSON helpers build
 * records, message lists, omitted counts and left-out entries as literal text. Card bytes are
 * decoded to UTF-8 before they reach JSON, unless every byte is ASCII.
 */
#include "cli/ScanOutput.h"

#include "cli/Json.h"
#include "cli/LeftOutReason.h"
#include "cli/Translation.h"
#include "data/Utf8.h"
#include "screens/TextCodec.h"

#include <algorithm>
#include <cstdio>

// Walks the text one UTF-8 sequence at a time. A byte that starts no valid sequence is escaped on
// its own, and the walk moves past it.
std::string OneLine(const std::string& text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const char32_t c = length ? Utf8CodePoint(text, i, length) : 0;
        char escaped[16];
        // For example, byte 0x82 becomes the four characters \x82.
        if (length == 0) // a byte of another encoding, such as a folder name in Shift-JIS
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(text[i]));
        else if (c == '\n' || c == '\r' || c == '\t')
            std::snprintf(escaped, sizeof escaped, "\\%c", c == '\n' ? 'n' : c == '\r' ? 'r' : 't');
        else if (c < 0x80 && IsTerminalControl(c))
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(c));
        else if (IsTerminalControl(c))
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
        else
            escaped[0] = '\0';
        // An empty escape means the character can be shown as it is, so its own bytes are copied
        // unchanged.
        if (escaped[0])
            line += escaped;
        else
            line.append(text, i, length);
        // Advancing by one byte on an invalid byte keeps the loop from stalling on it.
        i += length ? length : 1;
    }
    return line;
}

void ConsoleMessages::ShowMessage(const std::string& text)
{
    std::fprintf(stderr, "%s\n", OneLine(text).c_str());
}

// The question text is still printed, so the user sees what was assumed.
bool ConsoleMessages::AskYesNo(const std::string& text)
{
    ShowMessage(text);
    return false;
}

std::string DisplayLabel(const CardTree& tree, int id)
{
    const std::string label = tree.Label(id);
    // Only labels the tree marks as card text are decoded; other labels are already UTF-8.
    return tree.LabelIsCardText(id) ? DecodeCardText(label) : label;
}

void AppendCardTextJson(std::string& out, std::string_view cardBytes)
{
    // ASCII reads the same in both: most card texts need no decoding.
    const bool ascii = std::all_of(cardBytes.begin(), cardBytes.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    // The decoded temporary lives until the end of this full expression, so the view passed to
    // AppendJsonString stays valid.
    AppendJsonString(out, ascii ? cardBytes : std::string_view(DecodeCardText(cardBytes)));
}

std::string RecordRowJson(const RecordRow& row)
{
    std::string out;
    AppendRecordRowJson(out, row);
    return out;
}

void AppendRecordRowJson(std::string& out, const RecordRow& row)
{
    out += '[';
    bool first = true;
    for (const std::string_view column : row.Columns()) {
        // Columns are joined by a comma and a space, as in ["a", "b"].
        if (!first)
            out += ", ";
        first = false;
        AppendCardTextJson(out, column);
    }
    out += ']';
}

std::string MessagesJson(const std::vector<std::string>& messages)
{
    std::string out = "[";
    // Every element after the first is preceded by a comma, so an empty list gives [].
    for (std::size_t i = 0; i < messages.size(); ++i)
        out += (i ? ", " : "") + JsonString(messages[i]);
    return out + "]";
}

std::string OmittedMessagesJson(const KeptMessages::Counts& omitted)
{
    // The counts are indexed by the kind's numeric value, and only these three kinds are written.
    const auto count = [&](ScanMessageKind kind) { return std::to_string(omitted[static_cast<std::size_t>(kind)]); };
    return "{\"countMismatch\": " + count(ScanMessageKind::CountMismatch) +
           ", \"fileError\": " + count(ScanMessageKind::FileError) +
           ", \"readLimit\": " + count(ScanMessageKind::ReadLimit) + "}";
}

void NoteLeftOut(const CardTree& tree)
{
    for (const LeftOut& left : tree.LeftOutList()) {
        // The note translates the reason from m_cause, while LeftOutJson writes m_strReason as
        // stored.
        const std::string note = WithArguments(Tr("kr80a", "note: %1 was left out: %2"),
                                               {left.m_strPath, LeftOutReason(left.m_cause)});
        std::fprintf(stderr, "%s\n", OneLine(note).c_str());
    }
}

std::string LeftOutJson(const CardTree& tree)
{
    std::string out = "[";
    for (const LeftOut& left : tree.LeftOutList()) {
        // The output holds only "[" until the first entry, so a size above 1 means an entry is
        // already written.
        if (out.size() > 1)
            out += ", ";
        out += "{\"path\": ";
        AppendJsonString(out, left.m_strPath);
        out += ", \"reason\": ";
        AppendJsonString(out, left.m_strReason);
        out += '}';
    }
    return out + "]";
}
