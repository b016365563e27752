// The song's row from the player's position, decoded by the tests on their own.
#pragma once

#include "platform/bassmod.h"

// Rows counted from the start of the song (64 rows an order), or -1 when nothing plays.
inline int songRow(BassmodPosition position) {
    if (position == bassmodNoPosition)
        return -1;
    return static_cast<int>((position >> 16) + 64 * (position & 0xFFFF));
}
