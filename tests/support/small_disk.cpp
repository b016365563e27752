// Small tmpfs file systems for disk-full tests.
#include "tests/support/small_disk.h"

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>

// The test process leaves the machine's mount namespace once; mounts made after it are its own
// and its children's.
static std::string enterPrivateMounts() {
    static const std::string reason = [] {
        if (unshare(CLONE_NEWNS) != 0)
            return std::string("cannot make a mount namespace: ") + std::strerror(errno);
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("cannot make the mounts private: ") + std::strerror(errno);
        return std::string();
    }();
    return reason;
}

SmallDisk::SmallDisk(int kilobytes) {
    reason = enterPrivateMounts();
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (reason.empty() && mount("tmpfs", folder.path.c_str(), "tmpfs", 0, size.c_str()) != 0)
        reason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
    if (mounted())
        umount2(folder.path.c_str(), MNT_DETACH);
}
