// The real-time main loop in this process: the pass on which the demo ends, by Escape, by the
// window's close request or by the end of the timeline, runs up to its scene routine and then
// shuts down, presenting nothing and leaving the beat pulse as it was.
#include "driver/main_loop.h"
#include "driver/startup.h"
#include "scenes/demo_state.h"
#include "sprites/sprites.h"
#include "tests/support/gl_window.h"
#include "tests/support/run_program.h"

#include <GL/glx.h>
#include <SFML/System/Sleep.hpp>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Every frame the window presents goes through here: the graphics library swaps the buffers with
// this call, which the test program provides in place of the GL library's and passes on.
static int framesPresented = 0;

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using SwapBuffers = void (*)(Display*, GLXDrawable);
    static const SwapBuffers swap =
        reinterpret_cast<SwapBuffers>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    ++framesPresented;
    swap(display, drawable);
}

namespace {

constexpr float pulseBefore = 0.5f;

class MainLoopTest : public GlWindowTest {
protected:
    // The next pass measures a frame time of about a second, from which an update of the pulse
    // without music would take it from 0.5 to 0.
    void startLoopClock() {
        DemoState.beatPulse = pulseBefore;
        DemoState.clock.restart();
        DemoState.lastFrameTime = -1.0f;
    }

    FrameLog noFrameLog;  // no file: nothing is logged

    std::string windowId() const { return std::to_string(window.getSystemHandle()); }

    // Lets the window system deliver what was sent to the window.
    static void settle() { sf::sleep(sf::milliseconds(300)); }

    // Shows that presenting is seen: one display, one frame.
    void expectPresentingToBeCounted() {
        framesPresented = 0;
        window.display();
        ASSERT_EQ(framesPresented, 1);
        framesPresented = 0;
    }
};

TEST_F(MainLoopTest, EscapeOrCloseEndsAfterTheSceneRoutineWithoutPresentingOrUpdatingThePulse) {
    std::filesystem::current_path(VELKOR_DATA_DIR);
    testing::internal::CaptureStdout();
    loadDemo(window, [] {});
    testing::internal::GetCapturedStdout();
    struct Case {
        const char* what;
        std::string command;
    } cases[] = {
        {"Escape", "xdotool key --window " + windowId() + " Escape"},
        {"close request", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!window.isOpen()) {
            window.create(sf::VideoMode(1280, 720, 32), "velkor test", sf::Style::Titlebar,
                          sf::ContextSettings(24, 8, 0));
            window.setVisible(false);
        }
        expectPresentingToBeCounted();
        const float shopScaleBefore = DemoState.shopSprite->sprite.getScale().x;
        if (c.command.empty())
            ASSERT_TRUE(sendCloseRequest(windowId()));
        else
            shellOutput(c.command + " 2>&1");
        settle();
        startLoopClock();
        EXPECT_EQ(runMainLoop(window, noFrameLog, nullptr), 0);
        EXPECT_EQ(framesPresented, 0);
        EXPECT_EQ(DemoState.beatPulse, pulseBefore);
        // Scene 1 ran for that pass: its shop picture grew by a fifth of the frame time.
        EXPECT_GT(DemoState.shopSprite->sprite.getScale().x, shopScaleBefore + 0.1f);
        EXPECT_EQ(DemoState.currentScene, 1);
        EXPECT_FALSE(window.isOpen());
    }
}

TEST_F(MainLoopTest, TheEndOfTheTimelineEndsWithoutPresentingOrUpdatingThePulse) {
    expectPresentingToBeCounted();
    DemoState.currentScene = endOfDemo;
    startLoopClock();
    EXPECT_EQ(runMainLoop(window, noFrameLog, nullptr), 0);
    EXPECT_EQ(framesPresented, 0);
    EXPECT_EQ(DemoState.beatPulse, pulseBefore);
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
