// The generated module's loudness as rendered for playback and captures, measured by ffmpeg's
// EBU R 128 meter: loud enough for sites that normalise to -14 LUFS, and never clipping.
#include "platform/bassmod.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

// The whole module, once through, as interleaved 16-bit stereo at the music's rate.
std::vector<std::int16_t> renderWholeModule() {
    std::vector<std::int16_t> pcm;
    musicOfflineStart();
    if (BASSMOD_Init(-1, bassmodOutputRate, 0) &&
        BASSMOD_MusicLoad(false, VELKOR_DATA_DIR "/tramolune.xm", 0, 0, 0) && BASSMOD_MusicPlay())
        for (double seconds = 1.0;
             BASSMOD_MusicGetPosition() != bassmodNoPosition && seconds < 600.0; seconds += 1.0)
            musicOfflineAdvanceTo(seconds, &pcm);
    BASSMOD_Free();
    return pcm;
}

// The number after `label` in the summary of ffmpeg's ebur128 filter, or NaN when it is missing.
double summaryFigure(const std::string& report, const std::string& label) {
    const std::string summary = report.substr(std::min(report.rfind("Summary:"), report.size()));
    std::smatch found;
    if (!std::regex_search(summary, found, std::regex(label + R"(\s+(-?[0-9.]+|-inf))")))
        return std::nan("");
    return found[1] == "-inf" ? -HUGE_VAL : std::stod(found[1]);
}

// Integrated loudness within a decibel of -14 LUFS, the level streaming sites normalise to, and
// a true peak at -1 dBFS or lower, so that neither the 16-bit mix nor a lossy encoding of it
// clips. Both figures are printed.
TEST(ModuleLoudness, IntegratedLoudnessNearMinus14LufsWithTruePeakAtMostMinus1Dbfs) {
    const std::vector<std::int16_t> pcm = renderWholeModule();
    ASSERT_GT(pcm.size(), 2u * bassmodRate * 120) << "the module renders less than two minutes";
    TempFolder folder;
    const std::string raw = folder.file("music.raw");
    std::ofstream(raw, std::ios::binary)
        .write(reinterpret_cast<const char*>(pcm.data()),
               static_cast<std::streamsize>(pcm.size() * sizeof pcm[0]));
    const std::string report = shellOutput(
        "ffmpeg -hide_banner -nostats -f s16le -ar " + std::to_string(bassmodRate) +
        " -ac 2 -i '" + raw + "' -af ebur128=peak=true -f null - 2>&1");
    const double lufs = summaryFigure(report, "I:");
    const double truePeak = summaryFigure(report, "Peak:");
    std::printf("integrated loudness %.1f LUFS, true peak %.1f dBFS\n", lufs, truePeak);
    EXPECT_GE(lufs, -15.0) << report;
    EXPECT_LE(lufs, -13.0) << report;
    EXPECT_LE(truePeak, -1.0) << report;
}

}  // namespace
