// A small file system of a test's own, to fill up: a tmpfs mounted in a mount namespace private
// to the test process, so that no other process sees it and it goes with the process.
#pragma once

#include "tests/support/temp_folder.h"

#include <string>

struct SmallDisk {
    // Mounts a tmpfs of `kilobytes` on a fresh folder. Needs the right to mount (root, as CI
    // runs); `reason` says why it could not be made.
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return reason.empty(); }
    std::string file(const std::string& name) const { return folder.file(name); }

    TempFolder folder;
    std::string reason;
};
