// Files that a fuzz target hands to a reader: written into a folder of the process's own, which
// is removed when the process ends.
#pragma once

#include <cstddef>
#include <string>

// Writes `size` bytes to the file `name` in the fuzz folder and returns its path.
std::string writeFuzzFile(const char* name, const void* bytes, size_t size);
