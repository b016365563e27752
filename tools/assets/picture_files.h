// Writing canvases as PNG or JPEG files.
#pragma once

#include "tools/assets/canvas.h"

#include <string>

// Writes the canvas to folder/name: JPEG (opaque) when the name ends in ".jpg", else PNG with
// alpha; pixels rounded to 8 bits. Returns false, after saying why on standard error, when it
// cannot.
bool writePicture(const Canvas& canvas, const std::string& folder, const std::string& name);
