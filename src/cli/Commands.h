#pragma once

#include "cli/CommandLine.h"

#include <string>
#include <vector>

// Each command takes its checked arguments and returns the exit status:
// 0 done, 1 failed, 2 a wrong call (see WrongCall); check also 3.
int RunTreeCommand(const CommandArguments& args);
int RunShowCommand(const CommandArguments& args);
int RunExportCommand(const CommandArguments& args);
int RunReportCommand(const CommandArguments& args);
int RunSummaryCommand(const CommandArguments& args);
// Exit status 3: some record failed its limits.
int RunCheckCommand(const CommandArguments& args);

struct Command {
    CommandDefinition definition;
    int (*run)(const CommandArguments&);
};

// Every command of the tool, in the order the help lists them.
const std::vector<Command>& ToolCommands();
// The command of that name; nullptr when there is none.
const Command* FindCommand(const std::string& name);

// Says on standard error why a call is wrong ("kr80a: <why>") with the
// command's usage line, and returns 2.
int WrongCall(const std::string& commandName, const std::string& why);

// Prints "kr80a: <message>" on standard error and returns 1.
int Failure(const std::string& message);
// 0 when `dataRoot` is a folder that can be listed and laid out as a card;
// otherwise says why on standard error and returns 1. When `dataRoot` is not
// the meter's folder but holds one (KR80A or KR80, any letter case),
// `dataRoot` becomes that folder, and standard error says so. A folder that
// is neither the meter's, nor holds it, nor holds a measurement folder fails.
int CheckDataRoot(std::string& dataRoot);

// Writes a command's whole output to standard output. 0 when it got there;
// otherwise says so on standard error and returns 1.
int WriteOutput(const std::string& out);
