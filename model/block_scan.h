// Runs of lines and of tokens, found through text classified in 64-byte blocks: the counting
// pass of the model reader goes over most of a file with these.
#pragma once

#include <cstddef>
#include <cstdint>

// From `p`, inside a line that begins with `keyword` (of `length` bytes), over the run of lines
// that begin with the keyword followed by white space. Adds the number of lines in the run, the
// one at `p` included, to `*lines` and returns the position after the run's last line end, or
// `end`.
const char* skipLinesBeginningWith(const char* p, const char* end, const char* keyword,
                                   size_t length, uint64_t* lines);

// What a run of faces holds, as the counting pass needs it.
struct FaceRun {
    uint64_t triangles;     // k - 2 for each face of k corners
    const char* shortFace;  // the keyword of a face of fewer than three corners; else null
};

// From `p`, just after the face keyword at `keyword`, over that face and the faces that follow
// it: a face's corners are the tokens after its keyword that begin like a number (an optional
// sign, then a digit); a token that begins with 'f' starts the next face. Adds the run's
// triangles to `run` and returns the start of the first token that is neither, or `end`. Stops
// at a face of fewer than three corners, returning the token after it, with `run->shortFace`
// set to its keyword.
const char* skipFaceRun(const char* keyword, const char* p, const char* end, FaceRun* run);
