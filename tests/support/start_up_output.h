// The start-up part of the demo's standard output, for tests that check what it printed.
#pragma once

#include <string>

// Standard output up to and with the line "generic data loaded", or all of it when that line
// never came.
std::string startUpPart(const std::string& out);
