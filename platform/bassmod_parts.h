// The module player's parts, private to platform/: the module and its row timeline, the sound
// device, and the offline clock.
#pragma once

#include "platform/bassmod.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// --- The module (module_render.cpp). Every function is safe to call from any thread.

// Replaces the loaded module by the one in `bytes`. Returns false, keeping nothing loaded, when
// the bytes are not a complete module.
bool loadModuleBytes(std::vector<char> bytes);
void freeModule();
bool moduleLoaded();

// Starts the loaded module `seconds` into it (0: its very beginning); the frame of that time is the
// next one rendered, and frames are counted from it.
void restartModule(double seconds);

// Renders `frames` stereo frames into `out` (2 × frames samples): the module while it plays,
// silence before it starts, after its end or when none is loaded. With `heard` false the module
// plays muted, which leaves every row at the same frame. Returns the
// number of frames rendered since the module was started, this call included.
std::uint64_t renderModule(std::int16_t* out, std::size_t frames, bool heard = true);

// Frames rendered since the module was started (0 when it is not playing).
std::uint64_t renderedModuleFrames();

// The position to report once the listener has heard `heardFrames` frames of the started module:
// the row and order that the last of those frames belongs to. bassmodNoPosition when no module
// plays or the module has ended by then.
BassmodPosition modulePositionAfter(std::uint64_t heardFrames);

// True unless `bytes` start like an XM file and end before everything its headers announce
// (xm_check.cpp), OpenMPT's song extensions after them included. Bytes after those, such as a
// tag, and other kinds of module are left to libopenmpt's judgement.
bool xmFileComplete(const std::vector<char>& bytes);

// --- The sound device (sound_output.cpp), opened and closed from the main thread.

// Connects to the sound server and starts feeding it the module's frames from a thread of its own.
// With `waitForServer`, waits up to 2 s for the stream and returns false, printing nothing, when no
// server is reachable or none answers in time. Without, returns at once, the thread connecting on
// its own. False when the output is already open.
bool openSoundOutput(bool waitForServer);

// Stops the output at once, dropping what is queued, and closes the connection; waits for the
// output's thread only, which never waits on the server.
void closeSoundOutput();

// The module was started over: its frames count from 0 again, from now.
void restartSoundClock();

// How many frames of the started module have left the speakers by now, or would have, had the
// stream not failed.
std::uint64_t heardFramesOnDevice();

MusicDevice soundOutputState();

// --- The offline clock (offline_clock.cpp).

bool offlineModeOn();
void leaveOfflineMode();
