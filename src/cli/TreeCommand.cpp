/*
 * Implements the tree listing. It scans a card and visits each kind root depth first, writing
 * indented text lines or one JSON document. The JSON has a flat items array followed by the shown
 * messages, the omitted-message counts and the left-out entries. output.Flush() is called after
 * each item is built.
 */
#include "cli/Commands.h"
#include "cli/Json.h"
#include "cli/ScanOutput.h"
#include "cli/StandardOutput.h"
#include "screens/TextCodec.h"

#include <charconv>

namespace {

// to_chars writes the digits with no terminator. Sixteen bytes hold any 32-bit int, whose longest
// form, -2147483648, takes 11.
void AppendNumber(std::string& out, int value)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void WriteTextTree(const CardTree& tree, int id, int depth, StandardOutput& output)
{
    std::string& out = output.Text();
    // Two spaces per level: an item at depth 2 starts with four spaces, then [id] and its label.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += '[';
    AppendNumber(out, id);
    out += "] ";
    out += OneLine(DisplayLabel(tree, id));
    out += '\n';
    output.Flush();
    const std::optional<TreeNode> node = tree.Node(id);
    // Children are visited in row order, so each item comes before its descendants.
    for (int row = 0; row < node->m_nChildCount; ++row)
        WriteTextTree(tree, tree.Child(id, row), depth + 1, output);
}

void AppendItemJson(const CardTree& tree, int id, std::string& out)
{
    const TreeNode node = *tree.Node(id);
    const CDataItem item = *tree.FindItem(id);
    out += "{\"id\": ";
    AppendNumber(out, id);
    out += ", \"parent\": ";
    AppendNumber(out, node.m_nParent);
    out += ", \"kind\": ";
    AppendNumber(out, item.m_nKind);
    out += ", \"label\": ";
    AppendJsonString(out, DisplayLabel(tree, id));
    if (item.m_nKind != kindFolder) {
        // The number is written inside quotes, so JSON readers receive it as a string.
        out += ", \"number\": \"";
        AppendNumber(out, item.m_nNumber);
        out += "\", \"count\": ";
        AppendCardTextJson(out, item.m_strCount.Str());
        out += ", \"csvPath\": ";
        AppendJsonString(out, item.m_strCsvPath.Str());
    }
    // A multi-channel record lists one row per channel under channels. Any other record that is
    // not a folder gives its single row.
    if (item.m_nKind == kindMulti) {
        out += ", \"channels\": [";
        for (std::size_t i = 0; i < item.m_channels.size(); ++i) {
            if (i)
                out += ", ";
            AppendRecordRowJson(out, item.m_channels[i]);
        }
        out += "]";
    } else if (item.m_nKind != kindFolder) {
        out += ", \"row\": ";
        AppendRecordRowJson(out, item.m_row);
    }
    out += '}';
}

void WriteJsonItems(const CardTree& tree, int id, bool& first, StandardOutput& output)
{
    std::string& out = output.Text();
    // The first item opens the array with no comma. first is shared across all roots, so items
    // from later roots are also separated by commas.
    out += first ? "\n    " : ",\n    ";
    first = false;
    AppendItemJson(tree, id, out);
    output.Flush();
    const std::optional<TreeNode> node = tree.Node(id);
    for (int row = 0; row < node->m_nChildCount; ++row)
        WriteJsonItems(tree, tree.Child(id, row), first, output);
}

} // namespace

int RunTreeCommand(const CommandArguments& args)
{
    std::string dataRoot = args.Positional()[0];
    const bool json = args.Has("json");
    if (CheckDataRoot(dataRoot) != 0)
        return 1;

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(dataRoot);
    // The left-out notes go to standard error before the listing starts.
    NoteLeftOut(tree);

    StandardOutput output;
    if (json) {
        output.Append("{\"dataRoot\": ");
        AppendJsonString(output.Text(), dataRoot);
        output.Append(",\n  \"items\": [");
        bool first = true;
        // The items array is a single flat list; each item's parent field carries the structure.
        for (int root : tree.KindRoots())
            WriteJsonItems(tree, root, first, output);
        output.Append("\n  ],\n  \"messages\": " + MessagesJson(tree.ShownMessages()) +
                      ",\n  \"messagesLeftOut\": " + OmittedMessagesJson(tree.OmittedMessages()) +
                      ",\n  \"leftOut\": " + LeftOutJson(tree) + "}\n");
    } else {
        for (int root : tree.KindRoots())
            WriteTextTree(tree, root, 0, output);
    }
    return output.Finish();
}
