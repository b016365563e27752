// The MP4's picture against the PNG frames of the same capture: the encoder's loss stays small.
#include "tests/capture/capture_program.h"
#include "tests/support/image_psnr.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", value);
    return text;
}

// The video runs from frame 2370 (79 s at 30 fps), so its frames are encoded the way the middle
// of a long capture is, and the checked frames are inter-coded. The stretch holds the frames
// that lose most to 4:2:0 colour on saturated edges. Each floor is 1 dB below what x264 medium
// at CRF 18 gave for that frame (35.9, 34.8 and 36.2 dB): a default must stay within that.
TEST(CapturePsnr, DefaultEncoderKeepsFramesWithin1DbOfMediumAtCrf18) {
    struct Case {
        int frame;
        double floorDb;
    };
    const Case cases[] = {{2385, 34.8}, {2400, 33.7}, {2415, 35.2}};
    const int firstFrame = 2370;
    TempFolder output;
    const std::string video = output.file("stretch.mp4");
    const ProgramResult encoded = runCapture("--fps 30 --from 79 --to 80.6 -o '" + video + "'");
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    for (const Case& c : cases) {
        const std::string frames = output.file("frames-" + std::to_string(c.frame));
        const ProgramResult drawn =
            runCapture("--fps 30 --from " + seconds(c.frame / 30.0) + " --to " +
                       seconds((c.frame + 0.5) / 30.0) + " --frames '" + frames + "'");
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        const std::string decodedPath = output.file("decoded-" + std::to_string(c.frame) + ".png");
        shellOutput("ffmpeg -v error -i '" + video + "' -vf 'select=eq(n\\," +
                    std::to_string(c.frame - firstFrame) + ")' -frames:v 1 '" + decodedPath + "'");
        char name[16];
        std::snprintf(name, sizeof name, "/%06d.png", c.frame);
        sf::Image decoded, original;
        ASSERT_TRUE(decoded.loadFromFile(decodedPath)) << c.frame;
        ASSERT_TRUE(original.loadFromFile(frames + name)) << c.frame;
        EXPECT_GE(rgbPsnr(decoded, original), c.floorDb) << "frame " << c.frame;
    }
}

}  // namespace
