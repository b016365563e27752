// The asset maker's parts: each writes its files into a folder and says whether all were written.
#pragma once

#include <string>

bool makePictures(const std::string& folder);
bool makeFlipBooks(const std::string& folder);
bool makeModels(const std::string& folder);
bool makeModule(const std::string& folder);
