// Writes an XM song as the file format lays it out: header, packed patterns, instruments with
// their delta-coded 16-bit samples. Every number is little-endian.
#include "tools/assets/xm.h"

#include <algorithm>
#include <cmath>

static void putByte(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xFF));
}

static void putWord(std::string& out, unsigned value) {
    putByte(out, static_cast<int>(value));
    putByte(out, static_cast<int>(value >> 8));
}

static void putLong(std::string& out, std::uint32_t value) {
    putWord(out, value & 0xFFFFu);
    putWord(out, value >> 16);
}

static void putText(std::string& out, const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, '\0');
    out += field;
}

static void putHeader(std::string& out, const XmSong& song) {
    out += "Extended Module: ";
    putText(out, song.name, 20);
    putByte(out, 0x1A);
    putText(out, "velkor-assets", 20);
    putWord(out, 0x0104);
    putLong(out, 20 + 256);
    putWord(out, static_cast<unsigned>(song.orders.size()));
    putWord(out, 0);  // restart position
    putWord(out, static_cast<unsigned>(song.channels));
    putWord(out, static_cast<unsigned>(song.patterns.size()));
    putWord(out, static_cast<unsigned>(song.instruments.size()));
    putWord(out, 1);  // linear frequency table
    putWord(out, static_cast<unsigned>(song.speed));
    putWord(out, static_cast<unsigned>(song.bpm));
    std::string orders(song.orders.begin(), song.orders.end());
    putText(out, orders, 256);
}

// A packed cell: a mask byte with the top bit set, then only the fields that are not empty.
static void putCell(std::string& out, const XmCell& cell) {
    const std::uint8_t fields[5] = {cell.note, cell.instrument, cell.volume, cell.effect,
                                    cell.parameter};
    int mask = 0x80;
    for (int i = 0; i < 5; ++i)
        if (fields[i] != 0)
            mask |= 1 << i;
    putByte(out, mask);
    for (int i = 0; i < 5; ++i)
        if (fields[i] != 0)
            putByte(out, fields[i]);
}

static void putPattern(std::string& out, const XmPattern& pattern) {
    std::string data;
    for (const XmCell& cell : pattern.cells)
        putCell(data, cell);
    putLong(out, 9);
    putByte(out, 0);
    putWord(out, static_cast<unsigned>(pattern.rows));
    putWord(out, static_cast<unsigned>(data.size()));
    out += data;
}

static void putEnvelope(std::string& out, const XmEnvelope& envelope) {
    for (std::size_t i = 0; i < 12; ++i) {
        const bool used = i < envelope.points.size();
        putWord(out, used ? envelope.points[i].first : 0);
        putWord(out, used ? envelope.points[i].second : 0);
    }
}

// Relative note and finetune (1/128 semitone) that make `baseNote` play at `baseRate`; an
// untuned sample plays C-4 (note 49) at 8363 frames per second.
static void putTuning(std::string& out, const XmSample& sample) {
    const double semitones = 12.0 * std::log2(sample.baseRate / 8363.0) + 49 - sample.baseNote;
    const double relative = std::round(semitones);
    const double finetune = std::clamp(std::round((semitones - relative) * 128.0), -128.0, 127.0);
    putByte(out, static_cast<int>(finetune));
    putByte(out, 0x10 | (sample.loopLength > 0 ? 1 : 0));  // 16-bit, forward loop or none
    putByte(out, sample.panning);
    putByte(out, static_cast<int>(relative));
}

static void putSampleHeader(std::string& out, const XmInstrument& instrument) {
    const XmSample& sample = instrument.sample;
    putLong(out, static_cast<std::uint32_t>(2 * sample.frames.size()));
    putLong(out, 2 * sample.loopStart);
    putLong(out, 2 * sample.loopLength);
    putByte(out, sample.volume);
    putTuning(out, sample);
    putByte(out, 0);
    putText(out, instrument.name, 22);
}

static void putInstrument(std::string& out, const XmInstrument& instrument) {
    const XmEnvelope& volume = instrument.volume;
    putLong(out, 263);
    putText(out, instrument.name, 22);
    putByte(out, 0);
    putWord(out, 1);
    putLong(out, 40);
    out.append(96, '\0');  // every note plays the one sample
    putEnvelope(out, volume);
    putEnvelope(out, XmEnvelope{});
    putByte(out, static_cast<int>(volume.points.size()));
    putByte(out, 0);
    putByte(out, std::max(volume.sustain, 0));
    putByte(out, 0);
    putByte(out, 0);
    out.append(3, '\0');  // panning sustain and loop
    putByte(out, (volume.points.empty() ? 0 : 1) | (volume.sustain >= 0 ? 2 : 0));
    putByte(out, 0);
    putByte(out, 0);  // sine vibrato
    putByte(out, 0);
    putByte(out, instrument.vibratoDepth);
    putByte(out, instrument.vibratoRate);
    putWord(out, instrument.fadeout);
    out.append(22, '\0');
    putSampleHeader(out, instrument);
    std::int16_t previous = 0;
    for (std::int16_t frame : instrument.sample.frames) {
        putWord(out, static_cast<std::uint16_t>(frame - previous));
        previous = frame;
    }
}

// OpenMPT's song extension block, after the last instrument: "STPM", then per field a code of
// four characters (stored in reverse, as OpenMPT writes them), the size of its value and the value.
// A player that reads the block takes the file as saved by OpenMPT.
static void putSongExtensions(std::string& out, const XmSong& song) {
    if (song.mixAmplification == 0)
        return;
    out += "STPM";
    out += ".APS";  // "SPA.": sample pre-amp
    putWord(out, 4);
    putLong(out, static_cast<std::uint32_t>(song.mixAmplification));
}

std::string writeXm(const XmSong& song) {
    std::string out;
    putHeader(out, song);
    for (const XmPattern& pattern : song.patterns)
        putPattern(out, pattern);
    for (const XmInstrument& instrument : song.instruments)
        putInstrument(out, instrument);
    putSongExtensions(out, song);
    return out;
}
