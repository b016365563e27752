// Folders that hold the build's data files.
#include "tests/support/data_files.h"

#include <filesystem>

// Every entry in the data folder whose name does not start with a dot and is not in leftOut is
// linked under its own name; create_symlink throws if that name already exists in the folder.
void linkDataFiles(const TempFolder& folder, const std::set<std::string>& leftOut) {
    for (const auto& entry : std::filesystem::directory_iterator(VELKOR_DATA_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name[0] != '.' && !leftOut.count(name))
            std::filesystem::create_symlink(entry.path(), folder.path / name);
    }
}
