// The MP4's picture against the PNG frames of the same capture: the encoder's loss stays small.
#include "tests/capture/capture_program.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The PSNR in dB of `decoded` against `original` over the red, green and blue of every pixel;
// 0 when the sizes differ.
double rgbPsnr(const sf::Image& decoded, const sf::Image& original) {
    if (decoded.getSize() != original.getSize())
        return 0.0;
    double squares = 0.0;
    for (unsigned y = 0; y < original.getSize().y; ++y)
        for (unsigned x = 0; x < original.getSize().x; ++x) {
            const sf::Color a = decoded.getPixel(x, y), b = original.getPixel(x, y);
            for (const int difference : {a.r - b.r, a.g - b.g, a.b - b.b})
                squares += difference * difference;
        }
    const double meanSquare = squares / (3.0 * original.getSize().x * original.getSize().y);
    return meanSquare == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}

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
