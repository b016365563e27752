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

// From `p`, which is white space or `end`, over the run of tokens that begin like a number (an
// optional sign, then a digit). Adds the number of tokens in the run to `*tokens` and returns the
// start of the first token that does not begin like a number, or `end`.
const char* skipNumberTokens(const char* p, const char* end, uint64_t* tokens);
