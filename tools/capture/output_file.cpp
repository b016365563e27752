// Output files written whole or not at all: a temporary beside the final name, renamed into place.
#include "tools/capture/capture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

static std::string randomSuffix() {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // One generator per thread: the PNG writers make temporaries side by side.
    static thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof letters) - 2);
    std::string suffix(6, ' ');
    for (char& c : suffix)
        c = letters[letter(random)];
    return suffix;
}

// A new hidden file beside the target, so that the rename stays within one file system and never
// replaces another file. Made with the permissions a plain new file gets, which the output keeps.
static int createTemporary(OutputFile& file) {
    const fs::path target(file.target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        file.written =
            (target.parent_path() / ("." + target.filename().string() + "." + randomSuffix()))
                .string();
        addTemporary(file.written);
        const int fd = open(file.written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        const int error = errno;
        removeTemporary(file.written);
        errno = error;
        if (error != EEXIST)
            break;
    }
    file.written = file.target;
    return -1;
}

// A FIFO is opened without waiting: with no program reading it the open fails at once (ENXIO)
// instead of blocking for ever. Once open, writes wait for the reader as usual.
static std::string openFifo(OutputFile& file) {
    file.fd = open(file.target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0 && errno == ENXIO)
        return "cannot write " + file.path + ": it is a FIFO that no program reads";
    if (file.fd < 0)
        return writeError(file.path);
    fcntl(file.fd, F_SETFL, fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    file.streamed = true;
    return "";
}

std::string openOutputFile(OutputFile& file, const std::string& path) {
    file = OutputFile{path, path, path, -1, false};
    std::error_code failure;
    if (fs::is_symlink(path, failure) && fs::exists(path, failure))
        file.target = file.written = fs::canonical(path, failure).string();
    struct stat info;
    const bool exists = stat(file.target.c_str(), &info) == 0;
    errno = 0;
    if (exists && S_ISFIFO(info.st_mode))
        return openFifo(file);
    if (exists && !S_ISREG(info.st_mode)) {
        file.fd = open(file.target.c_str(), O_WRONLY | O_CLOEXEC);
        return file.fd < 0 ? writeError(path) : "";
    }
    file.fd = createTemporary(file);
    return file.fd < 0 ? writeError(path) : "";
}

void streamOutputFile(OutputFile& file, const std::string& name, int fd) {
    file = OutputFile{name, name, name, fd, true};
}

static bool hasTemporary(const OutputFile& file) {
    return file.written != file.target;
}

std::string keepOutputFile(OutputFile& file) {
    if (file.path.empty())
        return "";
    errno = 0;
    const bool closed = file.fd < 0 || close(file.fd) == 0;
    file.fd = -1;
    const int error =
        closed ? moveIntoPlace(hasTemporary(file) ? file.written : "", file.target, file.path)
               : errno;
    if (error == 0)
        return "";
    dropOutputFile(file);
    errno = error;
    return writeError(file.path);
}

void dropOutputFile(OutputFile& file) {
    if (file.path.empty())
        return;
    if (file.fd >= 0)
        close(file.fd);
    file.fd = -1;
    if (hasTemporary(file))
        removeTemporary(file.written);
    file.written = file.target;
}

std::string writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    OutputFile file;
    std::string error = openOutputFile(file, path);
    if (!error.empty()) {
        dropOutputFile(file);
        return error;
    }
    const std::uint8_t* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        errno = 0;
        const ssize_t written = write(file.fd, at, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            error = writeError(path);
            dropOutputFile(file);
            return error;
        }
        at += written;
        left -= static_cast<std::size_t>(written);
    }
    return keepOutputFile(file);
}
