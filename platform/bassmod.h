// Stand-in for the module-player library the demo was written for: the calls the demo makes, with
// their arguments and results, plus an offline mode that plays to the caller's clock.
#pragma once

#include <cstdint>
#include <vector>

// Every position and failure value is a 32-bit word: the row playing in the high 16 bits, the
// order (song position) in the low 16 bits; all bits set when nothing plays.
using BassmodPosition = std::uint32_t;
constexpr BassmodPosition bassmodNoPosition = 0xFFFFFFFFu;

// The order and the row of a position other than bassmodNoPosition.
constexpr unsigned positionOrder(BassmodPosition position) {
    return position & 0xFFFFu;
}
constexpr unsigned positionRow(BassmodPosition position) {
    return position >> 16;
}

// The output rate a caller asks BASSMOD_Init for; the only one offered.
constexpr unsigned bassmodOutputRate = 44100;

// The rate, in frames per second, at which every module is rendered, handed to the sound server
// (which converts it to the rate the device runs at) and given to offline callers. libopenmpt
// renders each tick as a whole number of frames, rounded down: a tick at 131 BPM (2.5 / 131 s) is
// 916 frames at 48000, so 16 rows of 6 ticks last exactly 1.832 s; at 44100 it would be 841 of
// 841.6 frames, and the music would run 0.07 % fast, 80 ms ahead after two minutes.
constexpr unsigned bassmodRate = 48000;

// Opens the sound output: `device` -1 is the default device, `freq` the output rate asked for
// (only bassmodOutputRate is offered; the module is rendered at bassmodRate all the same), `flags`
// are accepted and do not change anything. Returns true when the device is open;
// false, printing nothing, when no sound server is reachable, when the server reached does not
// answer within 2 s (musicDevice() then tells which), or when the device is already open. In
// offline mode no device is opened and this succeeds.
bool BASSMOD_Init(int device, unsigned freq, unsigned flags);

// As BASSMOD_Init(-1, bassmodOutputRate, 0), for a player that had a device before, but without
// waiting for the server: the output opens at once, in the state `connecting`, and the stream
// joins as soon as a server answers. Until then the position follows the music's own clock, as
// after a lost stream. Returns false only when the device is already open.
bool musicReopen();

// What the sound device is doing. The stream is looked after by a thread of its own, so that no
// call here waits on the sound server: when the stream fails, the position goes on at the output
// rate from where the stream last reported it (the time the listener would have heard), the module
// playing on unheard, and about once a second the thread tries to reach a server again. When one
// answers, the music goes on from that time, heard, and the position follows the new stream.
enum class MusicDevice {
    none,        // no device: not opened, released, offline mode, or BASSMOD_Init found no server
    unanswered,  // BASSMOD_Init reached a server that did not answer in time; no device
    connecting,  // opened by musicReopen, no stream yet; the position follows the clock
    playing,     // the stream plays; the position follows it
    lost,        // the server closed the stream or went away; the position follows the clock
    stalled,     // the server stopped answering for a second; the stream was dropped, as for lost
};
MusicDevice musicDevice();

// Stops and frees the loaded module, if any. The device stays open. Always returns true.
bool BASSMOD_MusicFree();

// Loads a module, replacing the one loaded before. With `mem` false, `file` names a file whose
// bytes from `offset` on are read, `length` of them (0: to the end); with `mem` true, `file`
// points to `length` bytes in memory, which are copied. `flags` are accepted and change nothing.
// Returns false, printing nothing, for a missing, unreadable, truncated or unknown file; it works
// without an open device, so a module can be loaded even when nothing can play it.
bool BASSMOD_MusicLoad(bool mem, const char* file, unsigned offset, unsigned length,
                       unsigned flags);

// Starts the loaded module from its beginning. It then plays on its own, once through, without
// looping. Returns false when no module is loaded or no device (nor offline mode) is open.
bool BASSMOD_MusicPlay();

// As BASSMOD_MusicPlay, but the module starts `seconds` into it, to the frame, as playing it from
// its start would have it then: the positions reported from then on are those of the module from
// that point on. A time past the module's end plays nothing.
bool musicPlayFrom(double seconds);

// The position of the music the listener hears now: the row in the high 16 bits, the order in the
// low 16 bits. All bits set (bassmodNoPosition) when nothing plays: no device, no module, not
// started, or after the module's end.
BassmodPosition BASSMOD_MusicGetPosition();

// Stops playback at once, frees the module, closes the device and leaves offline mode, without
// waiting on the sound server. Always returns true; safe to call when nothing was initialised.
bool BASSMOD_Free();

// Offline mode, for tools and tests that drive the demo at a fixed frame step. After this call
// BASSMOD_Init opens no device, and the music advances only when the caller says how much time has
// passed; BASSMOD_MusicGetPosition then reports the row at that time, derived from the number of
// rendered frames exactly as real-time playback derives it. Call it before BASSMOD_Init; offline
// mode lasts until BASSMOD_Free.
void musicOfflineStart();

// Moves the offline clock, which starts at 0 with musicOfflineStart, on to `seconds` (rounded to
// whole frames), rendering the music played in that time; the new frames are appended to `pcm` as
// interleaved stereo 16-bit samples at bassmodRate when `pcm` is not null. Without `pcm` nobody
// hears the samples, so they are not mixed: the module plays on muted, its rows at the same
// frames.
// Time when no module plays is silence. A time that does not move forward renders nothing. Does
// nothing outside offline mode.
void musicOfflineAdvanceTo(double seconds, std::vector<std::int16_t>* pcm);
