// Reading a model that the readers refuse without ending the test program: the refusal unwinds.
#pragma once

#include "model/model.h"

// Thrown where a reader refuses a file.
struct ReadingRefused {};

// For glmReadFailureHook: the readers end the program on a file they refuse; this releases the
// model read so far and throws ReadingRefused instead.
inline void releaseAndUnwind(GlmModel* model) {
    glmDelete(model);
    throw ReadingRefused{};
}
