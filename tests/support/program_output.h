// Waiting for what a running program writes: a text in its output or log, or a log that stops.
#pragma once

#include "tests/support/run_program.h"

#include <cstddef>
#include <string>

// Waits until the file at `path` holds `text`, up to `seconds` and only while `program` runs;
// whether it came. What the program wrote before it ended still counts.
bool waitForText(const std::string& path, const std::string& text, const RunningProgram& program,
                 double seconds);

// Waits until the program's standard output holds `text`, as waitForText does.
bool waitForOutput(const RunningProgram& program, const std::string& text, double seconds);

// The number of whole lines in the file; 0 when it cannot be read.
std::size_t lineCount(const std::string& path);

// Waits up to `seconds` until the file has not grown for half a second (a paused demo presents
// nothing, so its frame log stops); whether it did.
bool waitUntilStill(const std::string& path, double seconds);
