// Fuzzes the module player's loading from a file, then plays what loads for a quarter of a
// second on the offline clock and asks for the play position, as the demo does.
#include "platform/bassmod.h"
#include "tests/fuzz/fuzz_files.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = writeFuzzFile("music.xm", data, size);
    musicOfflineStart();
    BASSMOD_Init(-1, bassmodOutputRate, 16);
    BASSMOD_MusicFree();
    if (BASSMOD_MusicLoad(false, path.c_str(), 0, 0, 2)) {
        BASSMOD_MusicPlay();
        musicOfflineAdvanceTo(0.25, nullptr);
        BASSMOD_MusicGetPosition();
    }
    BASSMOD_Free();
    return 0;
}
