// "tramolune.xm": the demo's music, 131 BPM at speed 6, in A minor. A 64-row pattern lasts 7.328 s
// and every two patterns (14.656 s) the song moves on with the scenes: intro, build-up, drop,
// breakdown, second drop, finale, fade-out. 18 patterns, 131.9 s, longer than the demo. Mixed to
// about -14.7 LUFS integrated with its true peak near -1.2 dBFS: the loudness streaming sites
// normalise to, with room left so that neither the 16-bit mix nor a lossy encoding clips.
#include "tools/assets/assets.h"
#include "tools/assets/instruments.h"

#include "scenes/tempo.h"

#include <array>
#include <cmath>
#include <fstream>

enum Channel { kickChannel, snareChannel, hatChannel, bassChannel, padChannel, leadChannel = 7,
               echoChannel, controlChannel, channelCount };

static constexpr int rows = 64;

// Which parts play in a pattern.
enum Part : unsigned {
    padPart = 1, hatPart = 2, kickPart = 4, bassPart = 8, snarePart = 16, leadPart = 32,
    echoPart = 64, rollPart = 128, fadePart = 256, busyHatPart = 512, longBassPart = 1024
};

// Am, F, C, G: one chord for each 16 rows, voiced close around C-4, with its bass root.
struct Chord {
    std::array<std::uint8_t, 3> voicing;
    std::uint8_t root;
};
static const std::array<Chord, 4> chords = {{
    {{46, 49, 53}, 22},  // A-3 C-4 E-4 over A-1
    {{46, 49, 54}, 18},  // A-3 C-4 F-4 over F-1
    {{44, 49, 53}, 25},  // G-3 C-4 E-4 over C-2
    {{44, 48, 51}, 20},  // G-3 B-3 D-4 over G-1
}};

// The lead's tune over the four chords, one entry per row: a note, a release, or nothing (0).
static constexpr std::uint8_t E5 = 65, D5 = 63, C5 = 61, A4 = 58, G5 = 68, A5 = 70, B4 = 60,
                              G4 = 56, off = xmKeyOff;
static const std::array<std::uint8_t, rows> tune = {
    E5, 0, 0, 0, D5, 0, C5, 0, A4, 0, 0, 0, C5, 0, D5, 0,
    C5, 0, 0, 0, A4, 0, 0, 0, C5, 0, D5, 0, E5, 0, off, 0,
    G5, 0, 0, 0, E5, 0, D5, 0, E5, 0, 0, 0, G5, 0, A5, 0,
    G5, 0, 0, 0, E5, 0, D5, 0, B4, 0, 0, 0, D5, 0, off, 0};
static const std::array<std::uint8_t, rows> slowTune = {
    A4, 0, 0, 0, 0, 0, 0, 0, C5, 0, 0, 0, 0, 0, 0, 0,
    A4, 0, 0, 0, 0, 0, 0, 0, G4, 0, 0, 0, 0, 0, 0, 0,
    E5, 0, 0, 0, 0, 0, 0, 0, D5, 0, 0, 0, C5, 0, 0, 0,
    D5, 0, 0, 0, 0, 0, 0, 0, B4, 0, 0, 0, 0, 0, off, 0};

// Two patterns for each stretch of the demo, then the fade-out.
static const std::array<unsigned, 18> arrangement = {
    padPart, padPart | hatPart,                                                      // intro
    padPart | hatPart | kickPart | bassPart, padPart | hatPart | kickPart | bassPart | rollPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | busyHatPart,    // drop
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | busyHatPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart | busyHatPart,
    padPart | longBassPart | leadPart | echoPart,                                    // breakdown
    padPart | longBassPart | leadPart | echoPart | hatPart | rollPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart | busyHatPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart | busyHatPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | busyHatPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart | busyHatPart,
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart,       // finale
    padPart | hatPart | kickPart | bassPart | snarePart | leadPart | echoPart | rollPart,
    padPart | hatPart | kickPart | bassPart | leadPart | fadePart,                   // fade-out
    padPart | longBassPart | fadePart,
};

static XmCell& cell(XmPattern& pattern, int row, int channel) {
    return pattern.cells[static_cast<std::size_t>(row * channelCount + channel)];
}

static void play(XmPattern& pattern, int row, int channel, std::uint8_t note,
                 std::uint8_t instrument, int volume) {
    XmCell& target = cell(pattern, row, channel);
    target.note = note;
    target.instrument = note == xmKeyOff ? 0 : instrument;
    target.volume = xmVolume(volume);
}

static void addDrums(XmPattern& pattern, unsigned parts) {
    for (int row = 0; row < rows; ++row) {
        if ((parts & kickPart) && row % 4 == 0)
            play(pattern, row, kickChannel, 49, kickInstrument, 64);
        if ((parts & snarePart) && row % 8 == 4)
            play(pattern, row, snareChannel, 49, snareInstrument, 56);
        if ((parts & rollPart) && row >= 48 && (row % 2 == 0 || row >= 56))
            play(pattern, row, snareChannel, 49, snareInstrument, 20 + (row - 48) * 2);
        if ((parts & hatPart) && row % 4 == 2)
            play(pattern, row, hatChannel, 49, row % 16 == 14 ? openHatInstrument
                                                              : closedHatInstrument, 40);
        else if ((parts & busyHatPart) && row % 2 == 1)
            play(pattern, row, hatChannel, 49, closedHatInstrument, 22);
    }
}

static void addHarmony(XmPattern& pattern, unsigned parts) {
    for (int row = 0; row < rows; ++row) {
        const Chord& chord = chords[static_cast<std::size_t>(row / 16)];
        const int step = row % 16;
        if ((parts & padPart) && step == 0)
            for (int voice = 0; voice < 3; ++voice)
                play(pattern, row, padChannel + voice,
                     chord.voicing[static_cast<std::size_t>(voice)], padInstrument, 36);
        if ((parts & bassPart) && step % 2 == 0)
            play(pattern, row, bassChannel, step % 4 == 2 ? chord.root + 12 : chord.root,
                 bassInstrument, step % 4 == 2 ? 44 : 60);
        if ((parts & longBassPart) && step % 8 == 0)
            play(pattern, row, bassChannel, chord.root, bassInstrument, 56);
    }
}

// The lead, and its echo three rows later, quieter and on the other side.
static void addMelody(XmPattern& pattern, unsigned parts) {
    const auto& line = (parts & longBassPart) ? slowTune : tune;
    cell(pattern, 0, leadChannel).effect = xmSetPanning;
    cell(pattern, 0, leadChannel).parameter = 0xA0;
    cell(pattern, 0, echoChannel).effect = xmSetPanning;
    cell(pattern, 0, echoChannel).parameter = 0x50;
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t note = line[static_cast<std::size_t>(row)];
        if (note == 0)
            continue;
        play(pattern, row, leadChannel, note, leadInstrument, 40);
        if ((parts & echoPart) && row + 3 < rows)
            play(pattern, row + 3, echoChannel, note, leadInstrument, 18);
    }
}

// The global volume falls by 40 dB over the two fade-out patterns, evenly on a loudness scale,
// and reaches silence on the last row.
static void addFade(XmPattern& pattern, int patternOfFade) {
    for (int row = 0; row < rows; ++row) {
        const double done = (patternOfFade * rows + row) / (2.0 * rows - 1.0);
        const long volume = row == rows - 1 && patternOfFade == 1
                                ? 0
                                : std::lround(64.0 * std::pow(10.0, -2.0 * done));
        cell(pattern, row, controlChannel).effect = xmSetGlobalVolume;
        cell(pattern, row, controlChannel).parameter = static_cast<std::uint8_t>(volume);
    }
}

static XmPattern makePattern(unsigned parts, int index) {
    XmPattern pattern;
    pattern.rows = rows;
    pattern.cells.resize(static_cast<std::size_t>(rows * channelCount));
    addDrums(pattern, parts);
    addHarmony(pattern, parts);
    if (parts & leadPart)
        addMelody(pattern, parts);
    if (parts & fadePart)
        addFade(pattern, index - static_cast<int>(arrangement.size()) + 2);
    return pattern;
}

// 1.56 times a player's usual level (48): +3.9 dB.
static constexpr int mixAmplification = 75;

static XmSong makeSong() {
    XmSong song;
    song.name = "tramolune";
    song.channels = channelCount;
    song.speed = musicSpeed;
    song.bpm = musicBpm;
    for (std::size_t i = 0; i < arrangement.size(); ++i) {
        song.orders.push_back(static_cast<std::uint8_t>(i));
        song.patterns.push_back(makePattern(arrangement[i], static_cast<int>(i)));
    }
    song.instruments = makeInstruments();
    song.mixAmplification = mixAmplification;
    return song;
}

bool makeModule(const std::string& folder) {
    const std::string bytes = writeXm(makeSong());
    std::ofstream out(folder + "/tramolune.xm", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
