// Running velkor-capture from tests, in the data folder, with its outputs in a temporary folder.
#pragma once

#include "tests/support/run_program.h"

#include <string>
#include <vector>

// Runs `velkor-capture ARGUMENTS` in the data folder, with `environment` (assignments such as
// "PATH=/x", or empty) before the command.
ProgramResult runCapture(const std::string& arguments, const std::string& environment = "",
                         double hangSeconds = 600.0);

// A file's lines.
std::vector<std::string> linesOf(const std::string& text);
