#pragma once

#include <string>

// Why a file could not be read or written, in the user's language: words of
// our own for every cause the tool meets, the system's text only for one it
// has no words for. `error` is an errno or kErrorInsideCard; `fallback` is
// said when it is 0 (a failure that is no system call's).
std::string FileFailureCause(int error, const std::string& fallback = {});
