// Where an installed program finds the demo's data: relative to its own location, so that a tree
// installed under any prefix, an unpacked package or a tarball plays with no options.
#pragma once

#include <string>

// The data folder of the installed tree that holds the program at `programPath`: the program
// lies in a folder named "games" or "bin", and "../share/games/velkor" next to that folder holds
// the demo's music module. Returns an empty string when the program is not in such a tree (the
// build tree, for one), so that the caller keeps the working folder.
std::string installedDataFolder(const std::string& programPath);

// The same for the running program, found through /proc/self/exe.
std::string installedDataFolder();
