// The installed data folder, found from the program's own path.
#include "platform/installed_data.h"

#include <filesystem>
#include <system_error>

std::string installedDataFolder(const std::string& programPath) {
    const std::filesystem::path folder = std::filesystem::path(programPath).parent_path();
    if (folder.filename() != "games" && folder.filename() != "bin")
        return "";
    const std::filesystem::path data = folder.parent_path() / "share" / "games" / "velkor";
    // A folder that merely shares the names is not taken for the demo's: the module must be there.
    std::error_code error;
    if (!std::filesystem::is_regular_file(data / "tramolune.xm", error))
        return "";
    return data.string();
}

std::string installedDataFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? "" : installedDataFolder(program.string());
}
