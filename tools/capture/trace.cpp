// The trace of a run, what each presented frame was, and the hashes of the frames written.
#include "tools/capture/capture.h"

#include <cinttypes>
#include <cstring>

std::string traceLine(int frame, double time, int scene, float beatPulse) {
    char line[96];
    std::snprintf(line, sizeof line, "%d %.6f %d %.6f\n", frame, time, scene,
                  static_cast<double>(beatPulse));
    return line;
}

// FNV-1a over the pixels' 64-bit words: cheap enough to hash every frame of a run, and any change
// of a pixel changes it.
std::string frameHashLine(int frame, const std::vector<std::uint8_t>& rgba) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    std::size_t at = 0;
    for (; at + 8 <= rgba.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, rgba.data() + at, 8);
        hash = (hash ^ word) * 0x100000001b3u;
    }
    for (; at < rgba.size(); ++at)
        hash = (hash ^ rgba[at]) * 0x100000001b3u;
    char line[48];
    std::snprintf(line, sizeof line, "%d %016" PRIx64 "\n", frame, hash);
    return line;
}
