// The value of a run of decimal digits whose length is known, up to eight digits at once,
// without a loop: the readers find the length from a mask of the digits (text_blocks.h).
#pragma once

#include <cstdint>
#include <cstring>

// The value of the `count` (0 to 8) decimal digits at `p`, of which eight bytes are readable.
// The bytes after the digits are shifted out; zeros shifted in are leading zeros. The digit
// values are then paired, the pairs paired and the quadruples paired, by multiplications.
inline uint32_t digitsValue(const char* p, int count) {
    if (count == 0)
        return 0;
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    // A digit less '0' never borrows: the bytes after the digits may, but they are shifted out.
    word = (word - 0x3030303030303030u) << (8 * (8 - count));
    word = word * 10 + (word >> 8);
    word = (word & 0x000000ff000000ffu) * (100 + (uint64_t(1000000) << 32)) +
           ((word >> 16) & 0x000000ff000000ffu) * (1 + (uint64_t(10000) << 32));
    return static_cast<uint32_t>(word >> 32);
}
