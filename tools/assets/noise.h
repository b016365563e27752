// Fixed-seed randomness and smooth noise, so that every run draws the same pictures.
#pragma once

#include <cstdint>

// A small, fast generator (SplitMix64); the same seed always gives the same numbers.
struct Random {
    uint64_t state;
};

// Next number in [0, 1).
float nextUniform(Random& random);
// Next number in [low, high).
float nextBetween(Random& random, float low, float high);

// Smooth value noise in [0, 1] on a lattice that repeats every `period` units in x and y.
float valueNoise(float x, float y, int period, uint32_t seed);

// Four octaves of value noise, in [0, 1]; repeats every `period` units.
float fractalNoise(float x, float y, int period, uint32_t seed);
