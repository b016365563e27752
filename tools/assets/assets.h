// The asset maker's parts: each writes its files into a folder and says whether all were written.
#pragma once

#include <string>

bool makePictures(const std::string& folder);
bool makeFlipBooks(const std::string& folder);
bool makeModels(const std::string& folder);
bool makeModule(const std::string& folder);

// The menu icon at 48, 128 and 256 pixels, drawn from the leaf picture that makePictures wrote
// into `dataFolder`, as iconFolder/NxN/apps/velkor.png.
bool makeIcons(const std::string& dataFolder, const std::string& iconFolder);
