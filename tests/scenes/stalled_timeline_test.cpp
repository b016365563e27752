// The whole timeline driven at 10 s a frame, as on a machine that stalls, with every picture and
// flip-book frame missing.
#include "driver/frame.h"
#include "scenes/demo_state.h"
#include "tests/scenes/demo_run.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace {

constexpr float stalledFrame = 10.0f;
constexpr int frameLimit = 1000;

struct StalledRun {
    std::vector<SceneId> sceneOfFrame;
    std::vector<std::optional<sf::Color>> framePlainColour;
};

// The data folder's files but its pictures: the models and the music stay.
void copyDataWithoutPictures(const std::filesystem::path& target) {
    for (const auto& entry : std::filesystem::directory_iterator(VELKOR_DATA_DIR)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && extension != ".png" && extension != ".jpg")
            std::filesystem::copy_file(entry.path(), target / entry.path().filename());
    }
}

StalledRun driveStalledTimeline() {
    static TempFolder folder;
    copyDataWithoutPictures(folder.path);
    sf::RenderWindow& window = startDemoInHiddenWindow(folder.path.string());
    StalledRun run;
    for (int frame = 0; frame < frameLimit; ++frame) {
        const SceneId scene = DemoState.currentScene;
        const bool presented = stepFrame(stalledFrame, [&] {
            run.sceneOfFrame.push_back(scene);
            run.framePlainColour.push_back(plainColour(readBackBuffer(window)));
        });
        if (!presented)
            break;
    }
    return run;
}

const StalledRun& stalledTimeline() {
    static const StalledRun run = driveStalledTimeline();
    return run;
}

// A frame ends at most one phase of a scene, and a scene's last frame is always drawn: each scene
// lasts one frame per phase, plus the frame that ends the scene where the check comes before the
// phase's time is added, plus one for the cube wall's blank frame. Scene 5's 14.656 s needs two.
TEST(StalledTimeline, EveryScenePlaysOneFramePerPhase) {
    const int expectedFrames[] = {5, 4, 2, 4, 2, 5, 4, 1, 1, 3};
    std::vector<int> framesOfScene(10, 0);
    SceneId previous = 1;
    for (SceneId scene : stalledTimeline().sceneOfFrame) {
        ASSERT_GE(scene, previous);
        ASSERT_LE(scene, previous + 1);
        framesOfScene[scene - 1] += 1;
        previous = scene;
    }
    EXPECT_EQ(framesOfScene,
              std::vector<int>(std::begin(expectedFrames), std::end(expectedFrames)));
    EXPECT_EQ(DemoState.currentScene, endOfDemo);
}

// Without pictures the sprite scenes show only the cleared screen: black, and grey once the cube
// wall has left its clear colour behind. Scene 1's model and scene 6's wall are not pictures.
TEST(StalledTimeline, MissingPicturesDrawNothing) {
    const StalledRun& run = stalledTimeline();
    for (std::size_t frame = 0; frame < run.sceneOfFrame.size(); ++frame) {
        const SceneId scene = run.sceneOfFrame[frame];
        if (scene == 1 || scene == 6)
            continue;
        const sf::Color cleared = scene < 6 ? sf::Color::Black : sf::Color(128, 128, 128);
        EXPECT_EQ(run.framePlainColour[frame], cleared)
            << "frame " << frame << " of scene " << scene;
    }
}

}  // namespace
