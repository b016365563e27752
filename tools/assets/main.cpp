// velkor-assets FOLDER: writes every data file of the demo into FOLDER, deterministically.
// velkor-assets --icons DATA FOLDER: draws the menu icon from the pictures in DATA into FOLDER.
#include "tools/assets/assets.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

struct AssetMaker {
    const char* what;
    bool (*make)(const std::string& folder);
};

static const std::vector<AssetMaker> assetMakers = {
    {"pictures", makePictures},
    {"flip-book frames", makeFlipBooks},
    {"models", makeModels},
    {"module", makeModule},
};

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icons")
        return makeIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: velkor-assets FOLDER\n       velkor-assets --icons DATA FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "velkor-assets: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const AssetMaker& maker : assetMakers) {
        if (!maker.make(folder)) {
            std::fprintf(stderr, "velkor-assets: could not write the %s\n", maker.what);
            return 1;
        }
    }
    return 0;
}
