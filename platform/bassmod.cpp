// The module player's calls: which part answers each, and the file reading behind loading.
#include "platform/bassmod.h"
#include "platform/bassmod_parts.h"
#include "platform/whole_file.h"

static bool outputOpen = false;  // a device, or the offline clock, takes the module's frames

// Reads `length` bytes (0: all) from `offset` on; false when the file or that range is not there.
static bool readFileRange(const char* file, unsigned offset, unsigned length,
                          std::vector<char>& bytes) {
    WholeFile whole;
    // The sum is taken in 64 bits, so a large offset plus length cannot wrap to pass the size
    // check; with length 0 only the offset is checked.
    if (!mapWholeFile(file, &whole) ||
        static_cast<std::uint64_t>(offset) + length > static_cast<std::uint64_t>(whole.size)) {
        releaseWholeFile(&whole);
        return false;
    }
    // For example, a 1000-byte file read from offset 200 with length 0 gives 800 bytes.
    const size_t count = length > 0 ? length : whole.size - offset;
    // The bytes are copied, so the mapping can be released before returning.
    bytes.assign(whole.bytes + offset, whole.bytes + offset + count);
    releaseWholeFile(&whole);
    return true;
}

bool BASSMOD_Init(int, unsigned freq, unsigned) {
    // A second call while open fails, as does any rate but bassmodOutputRate; the device and flags
    // arguments are ignored.
    if (outputOpen || freq != bassmodOutputRate)
        return false;
    // Offline mode opens no device yet marks the output open, so play and position calls work
    // against the offline clock.
    outputOpen = offlineModeOn() || openSoundOutput(true);
    return outputOpen;
}

bool musicReopen() {
    if (outputOpen)
        return false;
    outputOpen = offlineModeOn() || openSoundOutput(false);
    return outputOpen;
}

MusicDevice musicDevice() {
    return offlineModeOn() ? MusicDevice::none : soundOutputState();
}

bool BASSMOD_MusicFree() {
    freeModule();
    return true;
}

bool BASSMOD_MusicLoad(bool mem, const char* file, unsigned offset, unsigned length, unsigned) {
    std::vector<char> bytes;
    // A null `file` fails whether it names a file or points to memory.
    if (!file)
        return false;
    if (mem)
        bytes.assign(file, file + length);
    else if (!readFileRange(file, offset, length, bytes))
        return false;
    return loadModuleBytes(std::move(bytes));
}

bool BASSMOD_MusicPlay() {
    return musicPlayFrom(0.0);
}

bool musicPlayFrom(double seconds) {
    if (!outputOpen || !moduleLoaded())
        return false;
    // The module's rendered frames and the device's heard frames both restart from zero here, so
    // positions count from the same start.
    restartModule(seconds);
    restartSoundClock();
    return true;
}

BassmodPosition BASSMOD_MusicGetPosition() {
    if (!outputOpen)
        return bassmodNoPosition;
    // Offline, the frames heard are exactly those rendered; otherwise the device's count is used,
    // which keeps advancing after a failed stream.
    const std::uint64_t heard = offlineModeOn() ? renderedModuleFrames() : heardFramesOnDevice();
    return modulePositionAfter(heard);
}

bool BASSMOD_Free() {
    closeSoundOutput();
    freeModule();
    leaveOfflineMode();
    outputOpen = false;
    return true;
}
