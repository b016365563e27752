// The song's instruments, synthesised: drums from swept sines and noise, tonal sounds from sums of
// harmonics whose loops hold a whole number of cycles, so they sustain without clicks.
#include "tools/assets/instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

static constexpr double rate = 44100.0;
static constexpr double pi = 3.14159265358979323846;

// A fixed noise source (xorshift), so that every run makes the same bytes.
struct Noise {
    std::uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

static std::int16_t toFrame(double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32000.0));
}

static std::vector<std::int16_t> render(double seconds, const std::function<double(double)>& wave) {
    std::vector<std::int16_t> frames(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = toFrame(wave(static_cast<double>(i) / rate));
    return frames;
}

static double note(int xmNote) {
    return 440.0 * std::pow(2.0, (xmNote - 58) / 12.0);  // A-4 is note 58
}

static XmInstrument kick() {
    double phase = 0.0;
    Noise noise{0x1234567u};
    XmInstrument instrument{"kick", {}, {}, 0, 0, 0};
    instrument.sample.frames = render(0.4, [&](double t) {
        phase += 2.0 * pi * (46.0 + 120.0 * std::exp(-t / 0.028)) / rate;
        const double body = std::sin(phase) * std::exp(-t / 0.13) * std::min(1.0, t / 0.001);
        const double click = noise.next() * std::exp(-t / 0.0015) * 0.25;
        return std::tanh(1.6 * (body + click)) * 0.95;
    });
    return instrument;
}

static XmInstrument snare() {
    double phase = 0.0;
    double previous = 0.0;
    Noise noise{0x2468ACEu};
    XmInstrument instrument{"snare", {}, {}, 0, 0, 0};
    instrument.sample.frames = render(0.3, [&](double t) {
        phase += 2.0 * pi * (180.0 + 60.0 * std::exp(-t / 0.01)) / rate;
        const double white = noise.next();
        const double bright = white - 0.6 * previous;
        previous = white;
        const double tone = std::sin(phase) * std::exp(-t / 0.045) * 0.55;
        return std::tanh(1.3 * (tone + bright * std::exp(-t / 0.075) * 0.5)) * 0.9;
    });
    return instrument;
}

// Noise with its low end removed by differencing twice.
static XmInstrument hat(const char* name, double decay, std::uint32_t seed) {
    double last = 0.0;
    double lastDifference = 0.0;
    Noise noise{seed};
    XmInstrument instrument{name, {}, {}, 0, 0, 0};
    instrument.sample.frames = render(decay * 5.0, [&](double t) {
        const double white = noise.next();
        const double difference = white - last;
        const double high = difference - lastDifference;
        last = white;
        lastDifference = difference;
        return high * 0.3 * std::exp(-t / decay);
    });
    instrument.sample.panning = 150;
    return instrument;
}

// A looped tone: `cycles` periods of `period` frames make one loop, and each voice of `detunes`
// runs that many cycles more or fewer per loop, so the loop joins seamlessly. `harmonic(k, t)`
// gives the amplitude of harmonic k at time t; the first `attack` seconds are not looped, and the
// loop repeats the sound at the attack's end.
static XmSample loopedTone(int baseNote, int period, int cycles, const std::vector<int>& detunes,
                           double attack, const std::function<double(int, double)>& harmonic) {
    const int loop = period * cycles;
    const int attackFrames = static_cast<int>(std::ceil(attack * rate / loop)) * loop;
    const int maxHarmonic = static_cast<int>(rate / 2.0 / (1.0 + 1.0 / cycles) * period / rate);
    XmSample sample;
    sample.frames.resize(static_cast<std::size_t>(attackFrames + loop));
    double peak = 0.0;
    std::vector<double> wave(sample.frames.size());
    for (std::size_t i = 0; i < wave.size(); ++i) {
        const double t = std::min(static_cast<double>(i), static_cast<double>(attackFrames)) / rate;
        for (int voice : detunes) {
            const double cyclesPerFrame = static_cast<double>(cycles + voice) / loop;
            for (int k = 1; k <= maxHarmonic; ++k)
                wave[i] += harmonic(k, t) * std::sin(2.0 * pi * k * cyclesPerFrame * i);
        }
        peak = std::max(peak, std::abs(wave[i]));
    }
    for (std::size_t i = 0; i < wave.size(); ++i)
        sample.frames[i] = toFrame(wave[i] / peak * 0.8);
    sample.loopStart = static_cast<std::uint32_t>(attackFrames);
    sample.loopLength = static_cast<std::uint32_t>(loop);
    sample.baseNote = baseNote;
    sample.baseRate = note(baseNote) * period;
    return sample;
}

static int periodOf(int xmNote) {
    return static_cast<int>(std::lround(rate / note(xmNote)));
}

// A saw whose brightness falls from a bright pluck to a round tone.
static XmInstrument bass() {
    const int base = 25;  // C-2
    XmInstrument instrument{"bass", {}, {}, 0, 0, 0};
    instrument.sample = loopedTone(base, periodOf(base), 1, {0}, 0.25, [&](int k, double t) {
        const double cutoff = 300.0 + 2200.0 * std::exp(-t / 0.06);
        const double f = k * note(base);
        return 1.0 / k / (1.0 + std::pow(f / cutoff, 4.0));
    });
    instrument.volume = {{{0, 64}, {6, 52}, {20, 40}, {40, 0}}, -1};
    return instrument;
}

// Three detuned saws, softened: a chorus that breathes in and out.
static XmInstrument pad() {
    const int base = 49;  // C-4
    XmInstrument instrument{"pad", {}, {}, 0, 0, 0};
    instrument.sample = loopedTone(base, periodOf(base), 120, {-1, 0, 1}, 0.0, [&](int k, double) {
        const double f = k * note(base);
        return 1.0 / k / (1.0 + std::pow(f / 1400.0, 2.0));
    });
    instrument.sample.volume = 48;
    instrument.volume = {{{0, 0}, {12, 64}, {30, 46}}, 2};
    instrument.fadeout = 600;
    return instrument;
}

// A soft square with a touch of even harmonics and a slow vibrato.
static XmInstrument lead() {
    const int base = 61;  // C-5
    XmInstrument instrument{"lead", {}, {}, 0, 0, 0};
    instrument.sample = loopedTone(base, periodOf(base), 1, {0}, 0.0, [&](int k, double) {
        const double f = k * note(base);
        const double weight = k % 2 == 1 ? 1.0 : 0.15;
        return weight / k / (1.0 + std::pow(f / 3000.0, 2.0));
    });
    instrument.volume = {{{0, 64}, {4, 48}, {30, 36}}, 2};
    instrument.fadeout = 2000;
    instrument.vibratoDepth = 3;
    instrument.vibratoRate = 8;
    return instrument;
}

std::vector<XmInstrument> makeInstruments() {
    std::vector<XmInstrument> instruments(instrumentCount);
    instruments[kickInstrument - 1] = kick();
    instruments[snareInstrument - 1] = snare();
    instruments[closedHatInstrument - 1] = hat("closed hat", 0.018, 0x13579BDu);
    instruments[openHatInstrument - 1] = hat("open hat", 0.11, 0x0FEDCBAu);
    instruments[bassInstrument - 1] = bass();
    instruments[padInstrument - 1] = pad();
    instruments[leadInstrument - 1] = lead();
    return instruments;
}
