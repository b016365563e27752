// Everything a reading of an OBJ file put into the model, as text, so that two readings can be
// compared byte for byte.
#pragma once

#include "model/model.h"

#include <string>

// Every count, array entry (floats as their bits), triangle, group and material of `model`.
std::string modelRecord(const GlmModel* model);
