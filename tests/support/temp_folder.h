// A fresh temporary folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <string>

struct TempFolder {
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Writes `bytes` to the file `name` in the folder and returns its path.
    std::string write(const std::string& name, const std::string& bytes) const;
    std::string file(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;
};

// The whole content of a file, or an empty string when it cannot be read.
std::string readFile(const std::string& path);
