// Folders that hold the build's data files, for running the demo with some of them left out.
#pragma once

#include "tests/support/temp_folder.h"

#include <set>
#include <string>

// Links every data file of the build into `folder` but the ones named. Hidden files (the asset
// maker's stamp) are not data and are left out too.
void linkDataFiles(const TempFolder& folder, const std::set<std::string>& leftOut = {});
