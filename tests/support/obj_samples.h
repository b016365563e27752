// Generated OBJ files and a complete record of what the reader makes of one, for checks that
// compare two ways of reading the same files.
#pragma once

#include <cstdint>
#include <random>
#include <string>

// A random model of a few dozen statements in every form the reader knows, with odd spacing,
// line ends and number shapes; `malformed` adds damage (bytes changed, cut, inserted). Faces of
// a well-formed model index only elements that exist. A model may name the library "lib.mtl",
// which randomMaterialLibrary writes.
std::string randomObjText(std::mt19937_64& random, bool malformed);
std::string randomMaterialLibrary(std::mt19937_64& random);

// Reads the file at `path` with glmReadOBJ in a child process and returns everything the reading
// gave: exit status, standard output and error, every count, array entry (floats as their bits),
// triangle, group and material. The calling process's settings carry over into the child.
std::string readingRecord(const std::string& path);
