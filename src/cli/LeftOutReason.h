#pragma once

#include "data/CardTree.h"

#include <string>

// Why the scan left something out, in the user's language: the viewer's
// Japanese words, or English.
std::string LeftOutReason(const LeftOutCause& cause);
