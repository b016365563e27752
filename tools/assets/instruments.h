// The song's synthesised instruments, by their numbers in the module.
#pragma once

#include "tools/assets/xm.h"

enum : std::uint8_t {
    kickInstrument = 1,
    snareInstrument,
    closedHatInstrument,
    openHatInstrument,
    bassInstrument,
    padInstrument,
    leadInstrument,
    instrumentCount = leadInstrument
};

// Every instrument, instrument 1 first.
std::vector<XmInstrument> makeInstruments();
