// Numbers given as text on a command line.
#pragma once

// Reads the whole of `text` as a finite decimal number (as strtod reads it) into `value`.
// Returns false when anything is left over, nothing was read, or it is out of range or infinite.
bool parseNumber(const char* text, double& value);
