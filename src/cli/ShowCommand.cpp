// kr80a show: one record of a card drawn as the viewer draws it, after an
// optional list of panel keys; its labels (or the values its screen shows as JSON)
// on standard output and, on request, its picture as a PNG or BMP file.
#include "cli/Commands.h"
#include "cli/FileFailure.h"
#include "cli/Json.h"
#include "data/CardGuard.h"
#include "data/WholeFile.h"
#include "handover/OutputFile.h"
#include "handover/PictureFile.h"
#include "cli/ScanOutput.h"
#include "cli/ShownJson.h"
#include "cli/Translation.h"
#include "data/CardText.h"
#include "data/CardTree.h"
#include "screens/Canvas.h"
#include "screens/Font.h"
#include "screens/PanelNavigator.h"
#include "screens/RecordDisplay.h"
#include "screens/ShownValues.h"
#include "screens/TextCodec.h"

#include <charconv>
#include <cstdio>
#include <optional>

namespace {

// One key from the --keys list, and whether it carried the shift+ prefix.
struct KeyPress {
    InstrumentKey key;
    bool shift;
};

// The options once read: id is the tree item to show, and outputPath is empty when no picture is
// asked for.
struct ShowOptions {
    std::string dataRoot;
    int id = 0;
    std::vector<KeyPress> keys;
    bool json = false;
    std::string outputPath;
};

// Accepts only a whole non-negative decimal number: "12" gives 12, while "12a", "-1", "" and
// out-of-range values give nothing.
std::optional<int> ParseId(const std::string& text)
{
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id < 0)
        return std::nullopt;
    return id;
}

// "left,shift+up,enter,down"
std::optional<std::vector<KeyPress>> ParseKeys(const std::string& list)
{
    static const std::pair<const char*, InstrumentKey> kNames[] = {
        {"left", InstrumentKey::Left}, {"right", InstrumentKey::Right}, {"up", InstrumentKey::Up},
        {"down", InstrumentKey::Down}, {"enter", InstrumentKey::Enter},
    };
    std::vector<KeyPress> keys;
    std::size_t begin = 0;
    // The loop runs once after the last comma. "left,up" gives two keys, while an empty list or a
    // trailing comma gives an empty name, which is rejected.
    while (begin <= list.size()) {
        // A missing comma is treated as one at the end of the list.
        const std::size_t comma = std::min(list.find(',', begin), list.size());
        std::string name = list.substr(begin, comma - begin);
        // After the last name, begin becomes size + 1, which ends the loop.
        begin = comma + 1;
        // Only the lower-case prefix and lower-case names match, so "Shift+up" and "UP" are
        // rejected.
        const bool shift = name.starts_with("shift+");
        if (shift)
            name.erase(0, 6);
        std::optional<InstrumentKey> key;
        for (const auto& [text, value] : kNames)
            if (name == text)
                key = value;
        if (!key)
            return std::nullopt;
        keys.push_back({*key, shift});
    }
    return keys;
}

// The options with their values read; nothing, and `why` said, when a value
// is not one the command knows.
std::optional<ShowOptions> OptionsOf(const CommandArguments& args, std::string& why)
{
    ShowOptions options;
    options.dataRoot = args.Positional()[0];
    options.json = args.Has("json");
    options.outputPath = args.Value("o");
    const std::optional<int> id = ParseId(args.Positional()[1]);
    if (!id) {
        why = WithArguments(Tr("usage", "%1 is not an item id"), {args.Positional()[1]});
        return std::nullopt;
    }
    options.id = *id;
    if (args.Has("keys")) {
        auto keys = ParseKeys(args.Value("keys"));
        if (!keys) {
            why = WithArguments(Tr("usage", "%1 is not a list of panel keys"), {args.Value("keys")});
            return std::nullopt;
        }
        options.keys = std::move(*keys);
    }
    // Only an -o path is checked. The format is later chosen from the same suffix in any case,
    // with any path not ending in .png written as BMP.
    if (args.Has("o") && !EndsWithIgnoringCase(options.outputPath, ".png") &&
        !EndsWithIgnoringCase(options.outputPath, ".bmp")) {
        why = WithArguments(Tr("usage", "%1 does not end in .png or .bmp"), {options.outputPath});
        return std::nullopt;
    }
    return options;
}

std::string LabelsText(const RecordDisplay& display)
{
    std::string out;
    // The four labels in order, each decoded from card text and escaped onto its own line.
    for (int i = 0; i < 4; ++i)
        out += OneLine(DecodeCardText(display.LabelText(RecordDisplay::Label(i)))) + '\n';
    return out;
}

std::string LabelsJson(const RecordDisplay& display)
{
    // The JSON gives the screen id, then the four labels keyed by their numbers from kLabelIds,
    // then the values the screen shows.
    std::string out = "{\"screenId\": " + std::to_string(display.ScreenId()) + ",\n  \"labels\": {";
    for (int i = 0; i < 4; ++i)
        out += (i ? ", " : "") + JsonString(std::to_string(RecordDisplay::kLabelIds[i])) + ": " +
               JsonString(DecodeCardText(display.LabelText(RecordDisplay::Label(i))));
    return out + "},\n  \"fields\": " + ShownJson(ShownValues(display)) + "}\n";
}

} // namespace

int RunShowCommand(const CommandArguments& args)
{
    std::string why;
    std::optional<ShowOptions> options = OptionsOf(args, why);
    if (!options)
        return WrongCall("show", why);
    // Drawing the record needs the fonts, so they are checked before the card is read.
    if (const std::string problem = FontProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return 1;
    }

    // CheckDataRoot may switch dataRoot to the meter's folder, which the guard and the scan below
    // then use.
    if (CheckDataRoot(options->dataRoot) != 0)
        return 1;
    // Without -o nothing is written, so the guard is consulted only when a path was given.
    if (!options->outputPath.empty() && CardGuard(options->dataRoot).Contains(options->outputPath))
        return Failure(WithArguments(Tr("kr80a", "%1 lies inside the card %2; choose a place outside it"),
                                     {options->outputPath, options->dataRoot}));

    ConsoleMessages messages;
    CardTree tree(messages);
    tree.ScanDataRoot(options->dataRoot);
    const std::optional<CDataItem> item = tree.FindItem(options->id);
    if (!item) {
        return Failure(WithArguments(Tr("kr80a", "no item %1 in %2"),
                                     {std::to_string(options->id), options->dataRoot}));
    }

    RecordDisplay display;
    // The navigator drives the display, and Select puts the chosen item on it before any key is
    // pressed.
    PanelNavigator navigator(tree, display);
    navigator.Select(options->id);
    Canvas canvas;
    // The first paint draws the selected record. After it, only a press whose outcome is Moved
    // repaints, so the canvas ends showing the state after the last move.
    display.Paint(canvas);
    // The tree here is always fully expanded: left and right while nothing
    // is shown, which would fold or unfold the viewer's tree, change nothing.
    for (const KeyPress& press : options->keys)
        if (navigator.Press(press.key, press.shift, canvas) == PanelNavigator::Outcome::Moved)
            display.Paint(canvas);

    const std::string out = options->json ? LabelsJson(display) : LabelsText(display);
    // The labels go to standard output before the picture is encoded, so a picture failure still
    // leaves them printed and returns 1.
    if (WriteOutput(out) != 0)
        return 1;

    if (!options->outputPath.empty()) {
        const PictureFormat format =
            EndsWithIgnoringCase(options->outputPath, ".png") ? PictureFormat::Png : PictureFormat::Bmp;
        const std::string bytes = EncodePicture(canvas, format);
        // The same card guard is handed to WriteFileWhole, so the write itself is also bounded.
        const CardGuard card(options->dataRoot);
        // An empty encoding is not written, and the failure then carries error 0 together with the
        // encoding reason.
        const int error = bytes.empty() ? 0 : WriteFileWhole(options->outputPath, bytes, &card);
        if (bytes.empty() || error != 0)
            return Failure(WithArguments(Tr("kr80a", "cannot write %1: %2"),
                                         {options->outputPath,
                                          FileFailureCause(error, Tr("kr80a", "the picture could not be encoded"))}));
    }
    return 0;
}
