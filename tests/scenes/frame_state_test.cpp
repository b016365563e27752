// The OpenGL state that each scene's frame leaves behind, and the cube wall's texturing, read
// from one run of the timeline at a coarse fixed step.
#include "driver/frame.h"
#include "model/model.h"
#include "scenes/demo_state.h"
#include "sprites/sprites.h"
#include "tests/scenes/demo_run.h"
#include "tests/support/gl_window.h"

#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr float frameStep = 1.0f / 20.0f;
constexpr int frameLimit = 5000;  // beyond the demo's length at this step
constexpr int frameIntoScene = 9;  // the tenth frame: in scene 6 the first page, not blank

using Matrix = std::array<float, 16>;

Matrix matrix(GLenum which) {
    Matrix values{};
    glGetFloatv(which, values.data());
    return values;
}

Matrix translation(float x, float y, float z) {
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

struct RenderState {
    GLint textureBinding = -1;
    bool texturing = false;
    bool blending = true;
    bool fog = false;
    GLint matrixMode = 0;
    Matrix modelView{}, projection{}, texture{};
};

RenderState readRenderState() {
    RenderState state;
    state.textureBinding = glInteger(GL_TEXTURE_BINDING_2D);
    state.texturing = glIsEnabled(GL_TEXTURE_2D);
    state.blending = glIsEnabled(GL_BLEND);
    state.fog = glIsEnabled(GL_FOG);
    state.matrixMode = glInteger(GL_MATRIX_MODE);
    state.modelView = matrix(GL_MODELVIEW_MATRIX);
    state.projection = matrix(GL_PROJECTION_MATRIX);
    state.texture = matrix(GL_TEXTURE_MATRIX);
    return state;
}

// One pixel of the cube wall, with the colour the same frame gives it untextured and the texel
// that the bound texture holds at the current texture coordinate.
struct CubePixel {
    sf::Vector2u at;
    sf::Color textured, untextured;
    std::array<float, 4> texel{};
};

GLint boundTextureSize(GLenum dimension) {
    GLint size = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, dimension, &size);
    return size;
}

// The texel of the bound texture's base level at (s, t), filtered linearly with wrapping, as
// a magnified texture is sampled; black when the binding holds no image.
std::array<float, 4> boundTexel(float s, float t) {
    const GLint width = boundTextureSize(GL_TEXTURE_WIDTH);
    const GLint height = boundTextureSize(GL_TEXTURE_HEIGHT);
    if (width <= 0 || height <= 0)
        return {};
    std::vector<unsigned char> rgba(size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const double x = double(s) * width - 0.5, y = double(t) * height - 0.5;
    const double fx = x - std::floor(x), fy = y - std::floor(y);
    auto wrap = [](long i, long size) { return size_t(((i % size) + size) % size); };
    std::array<float, 4> texel{};
    for (int corner = 0; corner < 4; ++corner) {
        const long i = long(std::floor(x)) + corner % 2, j = long(std::floor(y)) + corner / 2;
        const double weight = (corner % 2 ? fx : 1 - fx) * (corner / 2 ? fy : 1 - fy);
        const unsigned char* p = &rgba[(wrap(j, height) * width + wrap(i, width)) * 4];
        for (int c = 0; c < 4; ++c) texel[c] += float(weight * p[c]);
    }
    return texel;
}

// Where the centre of the cube in row 0, column 4 lands on screen, clear of the picture in
// front: it lies at (-5.75, 3.75) in eye space, at the depth the wall bobs to; the field of view
// is 90 degrees.
sf::Vector2u topRowCubeCentre(float phaseClock) {
    const double depth = 4.5 - 0.5 * std::sin(phaseClock);
    const double x = 640.0 + 640.0 * -5.75 / (depth * 1280.0 / 720.0);
    const double y = 360.0 - 360.0 * 3.75 / depth;
    return sf::Vector2u(unsigned(std::lround(x)), unsigned(std::lround(y)));
}

// Reads that cube's pixel from the frame just drawn without the filter overlay, then
// draws the same frame again, at no frame time, with texturing off.
CubePixel readCubePixel(sf::RenderWindow& window, float phaseClock) {
    CubePixel pixel;
    pixel.at = topRowCubeCentre(phaseClock);
    if (pixel.at.x >= window.getSize().x || pixel.at.y >= window.getSize().y)
        return pixel;
    pixel.textured = readBackBuffer(window).getPixel(pixel.at.x, pixel.at.y);
    float coordinate[4];
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, coordinate);
    pixel.texel = boundTexel(coordinate[0], coordinate[1]);
    const float frameDelta = DemoState.frameDelta;
    DemoState.frameDelta = 0.0f;
    glDisable(GL_TEXTURE_2D);
    renderFrame();
    glEnable(GL_TEXTURE_2D);
    DemoState.frameDelta = frameDelta;
    pixel.untextured = readBackBuffer(window).getPixel(pixel.at.x, pixel.at.y);
    return pixel;
}

struct FrameStateRun {
    RenderState afterStartUp;
    GLuint lastModelTexture = 0;
    std::array<RenderState, 11> afterScene;  // by scene number, 1 to 10
    float cubeWallPhaseClock = 0.0f;         // s, on the frame read in scene 6
    float openingModelDepth = -0.55f;        // on the frame read in scene 1
    CubePixel cube;
};

FrameStateRun driveTimeline() {
    sf::RenderWindow& window = startDemoInHiddenWindow(VELKOR_DATA_DIR);
    FrameStateRun run;
    run.afterStartUp = readRenderState();
    const GlmModel* model = DemoState.velkorfagelnModel;
    run.lastModelTexture = model->textures[model->textureCount - 1].id;
    SceneId previous = 0;
    int frameInScene = 0;
    for (int frame = 0; frame < frameLimit && DemoState.currentScene != endOfDemo; ++frame) {
        const SceneId scene = DemoState.currentScene;
        frameInScene = scene == previous ? frameInScene + 1 : 0;
        previous = scene;
        // The elapsed scene time that scenes 1 and 6 build their motion from, as they add it.
        if (scene == 1 && frameInScene <= frameIntoScene)
            run.openingModelDepth += 0.1f * frameStep;
        if (scene == 6 && frameInScene <= frameIntoScene)
            run.cubeWallPhaseClock += frameStep;
        const bool read = frameInScene == frameIntoScene;
        ImageSprite& filter = *DemoState.filterSprite;
        if (read && scene == 6)
            filter.sprite.setColor(sf::Color(255, 255, 255, 0));
        stepFrame(frameStep, [&] {
            if (!read)
                return;
            run.afterScene[scene] = readRenderState();
            if (scene == 6)
                run.cube = readCubePixel(window, run.cubeWallPhaseClock);
        });
        filter.sprite.setColor(sf::Color::White);
    }
    return run;
}

const FrameStateRun& timeline() {
    static const FrameStateRun run = driveTimeline();
    return run;
}

// Only texture uploads change the binding, so the last texture start-up loaded stays bound; the
// sprite draws restore what they change; scene 6 turns fog off for good; the model-view matrix
// keeps what the scene's own 3D drawing left in it: the model's floating origin in scene 1, and
// in scene 6 the wall's origin moved up by its sixteen rows.
TEST(FrameState, EachScenesFrameLeavesTheRenderStateAsTheScenesSetIt) {
    const FrameStateRun& run = timeline();
    EXPECT_EQ(run.afterStartUp.textureBinding, GLint(run.lastModelTexture));
    const float wallDepth = -4.5f + 0.5f * std::sin(run.cubeWallPhaseClock);
    for (SceneId scene = 1; scene <= 10; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const RenderState& state = run.afterScene[scene];
        EXPECT_EQ(state.textureBinding, run.afterStartUp.textureBinding);
        EXPECT_TRUE(state.texturing);
        EXPECT_FALSE(state.blending);
        EXPECT_EQ(state.fog, scene < 6);
        EXPECT_EQ(state.matrixMode, GL_MODELVIEW);
        EXPECT_EQ(state.projection, run.afterStartUp.projection);
        EXPECT_EQ(state.texture, translation(0, 0, 0));
        Matrix modelView = translation(0, 0, 0);
        if (scene == 1)
            modelView = translation(0, 0.1f, run.openingModelDepth);
        if (scene == 6)
            modelView = translation(-8.25f, 3.75f, wallDepth);
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(state.modelView[i], modelView[i], 1e-6) << i;
    }
}

// The cubes are lit and then modulated by the texture left bound, read at the current texture
// coordinate: the textured pixel is the untextured one times the texel.
TEST(FrameState, CubeWallIsModulatedByTheBoundTexture) {
    const CubePixel& cube = timeline().cube;
    SCOPED_TRACE("pixel " + std::to_string(cube.at.x) + ", " + std::to_string(cube.at.y));
    ASSERT_LT(cube.at.x, 1280u);
    ASSERT_LT(cube.at.y, 720u);
    const sf::Uint8 untextured[] = {cube.untextured.r, cube.untextured.g, cube.untextured.b};
    const sf::Uint8 textured[] = {cube.textured.r, cube.textured.g, cube.textured.b};
    EXPECT_NE(cube.untextured, sf::Color(128, 128, 128)) << "the pixel shows the background";
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(textured[c], untextured[c] * cube.texel[c] / 255.0f, 1.5) << c;
}

}  // namespace
