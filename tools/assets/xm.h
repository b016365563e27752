// The records of an Extended Module (XM) song, and its writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One cell of a pattern. Notes count semitones from C-0 = 1 (C-4 = 49); 97 releases the note;
// 0 leaves a field empty. The volume column holds 0x10 + volume (0..64), or 0 for none.
struct XmCell {
    std::uint8_t note = 0;
    std::uint8_t instrument = 0;
    std::uint8_t volume = 0;
    std::uint8_t effect = 0;
    std::uint8_t parameter = 0;
};

constexpr std::uint8_t xmKeyOff = 97;
constexpr std::uint8_t xmSetPanning = 0x08;       // effect 8xx: channel panning 0..255
constexpr std::uint8_t xmSetGlobalVolume = 0x10;  // effect Gxx: global volume 0..64

inline std::uint8_t xmVolume(int volume) { return static_cast<std::uint8_t>(0x10 + volume); }

struct XmPattern {
    int rows = 64;
    std::vector<XmCell> cells;  // rows × channels, row after row
};

// A sampled sound: 16-bit mono frames, optionally looped forward over part of them. Played at
// note `baseNote` it sounds at `baseRate` frames per second.
struct XmSample {
    std::vector<std::int16_t> frames;
    std::uint32_t loopStart = 0;
    std::uint32_t loopLength = 0;  // 0: not looped
    std::uint8_t volume = 64;
    std::uint8_t panning = 128;
    int baseNote = 49;
    double baseRate = 44100.0;
};

// A volume envelope: points of (tick, volume 0..64), the last one held, or the point at
// `sustain` held while the note is down.
struct XmEnvelope {
    std::vector<std::pair<std::uint16_t, std::uint16_t>> points;
    int sustain = -1;
};

struct XmInstrument {
    std::string name;
    XmSample sample;
    XmEnvelope volume;          // no points: the sample plays at its own volume
    std::uint16_t fadeout = 0;  // volume lost per tick after the note is released
    std::uint8_t vibratoDepth = 0;
    std::uint8_t vibratoRate = 0;
};

struct XmSong {
    std::string name;
    int channels = 0;
    int speed = 6;  // ticks per row
    int bpm = 125;
    std::vector<std::uint8_t> orders;
    std::vector<XmPattern> patterns;
    std::vector<XmInstrument> instruments;  // instrument 1 is the first
    // The mix's amplification before the global volume, as OpenMPT's sample pre-amp: 48 is a
    // player's usual level, 96 twice as loud; 0 writes none. XM's own headers hold no level, so it
    // goes in OpenMPT's song extension block, which libopenmpt reads; players without it ignore it.
    int mixAmplification = 0;
};

// The song as the bytes of an XM file, version 1.04, with the linear frequency table.
std::string writeXm(const XmSong& song);
