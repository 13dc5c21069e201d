#include "cli/Commands.h"
#include "cli/FileFailure.h"
#include "cli/StandardOutput.h"
#include "cli/ScanOutput.h"
#include "cli/Translation.h"
#include "data/CardText.h"
#include "data/InstrumentFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <dirent.h>

namespace {

std::vector<const CommandDefinition*> Definitions()
{
    std::vector<const CommandDefinition*> definitions;
    for (const Command& command : ToolCommands())
        definitions.push_back(&command.definition);
    return definitions;
}

int UsageError()
{
    std::fprintf(stderr, "%s\n", ToolUsage(Definitions()).c_str());
    return 2;
}

} // namespace

int WrongCall(const std::string& commandName, const std::string& why)
{
    const Command* command = FindCommand(commandName);
    std::fprintf(stderr, "kr80a: %s\nusage: %s\n", OneLine(why).c_str(),
                 command ? UsageLine(command->definition).c_str() : "kr80a --help");
    return 2;
}

int Failure(const std::string& message)
{
    // Messages name paths and card texts, which may hold anything.
    std::fprintf(stderr, "kr80a: %s\n", OneLine(message).c_str());
    return 1;
}

namespace {

// A folder named as the meter names its own, in any letter case and with or
// without a closing slash: an empty one is a card with nothing on it yet.
bool NamedAsMetersFolder(std::string_view path)
{
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return EqualIgnoringCase(name, "KR80A") || EqualIgnoringCase(name, "KR80");
}

} // namespace

int CheckDataRoot(std::string& dataRoot)
{
    if (DIR* dir = ::opendir(dataRoot.c_str())) {
        ::closedir(dir);
    } else {
        const int error = errno;
        return Failure(WithArguments(Tr("kr80a", "cannot read the data root %1: %2"), {dataRoot, FileFailureCause(error)}));
    }
    // The viewer offers the meter's folder when the card itself is chosen;
    // here there is no one to ask, so it is taken and the user told.
    if (const std::string instead = InstrumentFolderInstead(dataRoot); !instead.empty()) {
        std::fprintf(stderr, "kr80a: %s\n",
                     OneLine(WithArguments(Tr("kr80a", "%1 is not the meter's folder; reading %2 in it"), {dataRoot, instead}))
                         .c_str());
        dataRoot = instead;
        return 0;
    }
    if (!NamedAsMetersFolder(dataRoot) && !HoldsMeasurementFolder(dataRoot))
        return Failure(WithArguments(
            Tr("kr80a", "%1 holds no measurement folder and no KR80A or KR80 folder; name the meter's folder on the card"),
            {dataRoot}));
    return 0;
}

int WriteOutput(const std::string& out)
{
    StandardOutput output;
    output.Append(out);
    return output.Finish();
}

int main(int argc, char** argv)
{
    LoadTranslation();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--version")
        return WriteOutput(std::string("kr80a ") + KR80A_VERSION + "\n");
    if (args.empty())
        return UsageError();
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help")
        return WriteOutput(ToolHelp(Definitions()));
    const Command* command = FindCommand(args[0]);
    if (!command)
        return UsageError();
    const std::vector<std::string> words(args.begin() + 1, args.end());
    if (AsksForHelp(words))
        return WriteOutput(CommandHelp(command->definition));
    std::string why;
    const std::optional<CommandArguments> arguments = ParseCommand(command->definition, words, why);
    if (!arguments)
        return WrongCall(args[0], why);
    return command->run(*arguments);
}
