// The fuzz folder: made on first use, removed at exit.
#include "tests/fuzz/fuzz_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

struct FuzzFolder {
    FuzzFolder() {
        // mkdtemp replaces the six X's in place and creates the folder, so afterwards pattern
        // holds its path.
        char pattern[] = "/tmp/velkor-fuzz-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("velkor fuzz: mkdtemp");
            std::abort();
        }
        path = pattern;
    }
    ~FuzzFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

}  // namespace

std::string writeFuzzFile(const char* name, const void* bytes, size_t size) {
    // Made on the first call and shared by every later one; its destructor runs at normal exit and
    // removes the folder with the files.
    static FuzzFolder folder;
    std::string path = folder.path + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    // "wb" truncates an earlier file of that name, so each input replaces the last; a short write
    // or failed close aborts.
    if (!file || std::fwrite(bytes, 1, size, file) != size || std::fclose(file) != 0) {
        std::perror("velkor fuzz: writing the input");
        std::abort();
    }
    return path;
}
