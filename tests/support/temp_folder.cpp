// Temporary folders for tests.
#include "tests/support/temp_folder.h"

#include <fstream>
#include <random>
#include <sstream>

TempFolder::TempFolder() {
    std::random_device seed;
    // The folder name comes from a random number under the system's temporary folder.
    // create_directories does not fail on an existing folder.
    path = std::filesystem::temp_directory_path() / ("velkor-test-" + std::to_string(seed()));
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& bytes) const {
    const std::string target = file(name);
    // The temporary stream closes at the end of this statement, so the file is complete when its
    // path is returned.
    std::ofstream(target, std::ios::binary) << bytes;
    return target;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // If the file did not open, nothing is copied and the result is empty.
    content << in.rdbuf();
    return content.str();
}
