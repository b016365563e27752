// The per-frame GL error check: on where NDEBUG is not defined, absent where it is.
#include "driver/frame.h"
#include "driver/gl_errors.h"

#include "tests/support/gl_window.h"

#include <SFML/OpenGL.hpp>

namespace {

using GlErrorsTest = GlWindowTest;

constexpr GLenum notAnEnum = 0x1234;

#ifdef NDEBUG
TEST_F(GlErrorsTest, ReleaseBuildsNeitherLookNorReport) {
    EXPECT_FALSE(glErrorsChecked);
    glEnable(notAnEnum);
    EXPECT_EQ(glErrorReport(6, 42), "");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_ENUM)) << "the error was taken";
    DemoState.currentScene = 0;  // a frame that runs no scene routine
    glEnable(notAnEnum);
    EXPECT_TRUE(renderFrame());
}
#else
TEST_F(GlErrorsTest, AnErrorIsReportedOnceWithItsSceneAndFrame) {
    EXPECT_TRUE(glErrorsChecked);
    EXPECT_EQ(glErrorReport(6, 42), "");
    glEnable(notAnEnum);
    EXPECT_EQ(glErrorReport(6, 42),
              "velkor: OpenGL error GL_INVALID_ENUM (0x0500) in scene 6, frame 42\n");
    EXPECT_EQ(glErrorReport(6, 43), "");
}

// Re-run in a fresh process for the death test, so that the window is its own.
TEST_F(GlErrorsTest, AFrameLeavingAnErrorStopsTheProgramWithTheReport) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    DemoState.currentScene = 0;  // a frame that runs no scene routine
    EXPECT_TRUE(renderFrame());
    glEnable(notAnEnum);
    EXPECT_DEATH(renderFrame(), "OpenGL error GL_INVALID_ENUM \\(0x0500\\) in scene 0, frame 1\n");
}
#endif

}  // namespace
