// The OpenGL state start-up sets, read back, and the perspective it asks for.
#include "driver/render_state.h"

#include "tests/support/gl_window.h"

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <vector>

// The linker sends the demo's gluPerspective calls here; they are recorded, then made.
struct PerspectiveCall {
    double fieldOfView, aspect, nearPlane, farPlane;
};
static std::vector<PerspectiveCall> perspectiveCalls;

extern "C" void __real_gluPerspective(double fieldOfView, double aspect, double nearPlane,
                                      double farPlane);
extern "C" void __wrap_gluPerspective(double fieldOfView, double aspect, double nearPlane,
                                      double farPlane) {
    perspectiveCalls.push_back({fieldOfView, aspect, nearPlane, farPlane});
    __real_gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
}

namespace {

using RenderStateTest = GlWindowTest;

std::vector<float> floats(GLenum what, int count) {
    std::vector<float> values(16);
    glGetFloatv(what, values.data());
    values.resize(static_cast<size_t>(count));
    return values;
}

TEST_F(RenderStateTest, StartUpStateReadsBackAsSet) {
    setRenderState();

    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{0, 0, 1280, 720}));

    // 90 degrees of field of view give a focal length of 1; near 0.0001f widened, far 100. The
    // matrix is worked out in double and stored in float: compared exactly.
    const double nearPlane = static_cast<double>(0.0001f), farPlane = 100.0;
    const std::vector<float> projection = floats(GL_PROJECTION_MATRIX, 16);
    EXPECT_EQ(projection[0], static_cast<float>(720.0 / 1280.0));
    EXPECT_EQ(projection[5], 1.0f);
    EXPECT_EQ(projection[10],
              static_cast<float>((farPlane + nearPlane) / (nearPlane - farPlane)));
    EXPECT_EQ(projection[11], -1.0f);
    EXPECT_EQ(projection[14],
              static_cast<float>(2 * farPlane * nearPlane / (nearPlane - farPlane)));
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    const std::vector<float> modelView = floats(GL_MODELVIEW_MATRIX, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(modelView[i], i % 5 == 0 ? 1.0f : 0.0f);

    EXPECT_EQ(glInteger(GL_SHADE_MODEL), GL_SMOOTH);
    EXPECT_EQ(floats(GL_COLOR_CLEAR_VALUE, 4), (std::vector<float>{0, 0, 0, 0}));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(floats(GL_DEPTH_CLEAR_VALUE, 1), (std::vector<float>{1}));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(glInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(glInteger(GL_PERSPECTIVE_CORRECTION_HINT), GL_NICEST);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));

    GLfloat light[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, light);
    EXPECT_EQ(std::vector<float>(light, light + 4), (std::vector<float>{0, 0, -1, 1}));
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, light);
    EXPECT_EQ(std::vector<float>(light, light + 4), (std::vector<float>{0.2f, 0.2f, 0.2f, 1}));
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light);
    EXPECT_EQ(std::vector<float>(light, light + 4), (std::vector<float>{0.8f, 0.8f, 0.8f, 1}));
    glGetLightfv(GL_LIGHT0, GL_SPECULAR, light);
    EXPECT_EQ(std::vector<float>(light, light + 4), (std::vector<float>{0.5f, 0.5f, 0.5f, 1}));
    for (GLenum face : {GL_FRONT, GL_BACK})
        for (GLenum colour : {GL_AMBIENT, GL_DIFFUSE}) {
            GLfloat material[4];
            glGetMaterialfv(face, colour, material);
            EXPECT_EQ(std::vector<float>(material, material + 4), (std::vector<float>{1, 1, 1, 1}));
        }

    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_EQ(glInteger(GL_FOG_MODE), GL_EXP2);
    EXPECT_EQ(floats(GL_FOG_COLOR, 4), (std::vector<float>{1, 0, 1, 1}));
    EXPECT_EQ(floats(GL_FOG_DENSITY, 1), (std::vector<float>{0.3f}));
    EXPECT_EQ(glInteger(GL_FOG_HINT), GL_NICEST);
    EXPECT_EQ(floats(GL_FOG_START, 1), (std::vector<float>{10}));
    EXPECT_EQ(floats(GL_FOG_END, 1), (std::vector<float>{40}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The projection matrix is stored in float, which loses the difference between the near plane's
// float widened to double and the double 0.0001; the call itself shows it.
TEST_F(RenderStateTest, AsksForThePerspectiveWithTheNearPlanesFloatWidened) {
    perspectiveCalls.clear();
    setRenderState();
    ASSERT_EQ(perspectiveCalls.size(), 1u);
    const PerspectiveCall& call = perspectiveCalls[0];
    EXPECT_EQ(call.fieldOfView, 90.0);
    EXPECT_EQ(call.aspect, 1.7777777777777777);
    EXPECT_EQ(call.nearPlane, 9.9999997473787516e-05);
    EXPECT_NE(call.nearPlane, 0.0001);
    EXPECT_EQ(call.farPlane, 100.0);
}

// Later frames rely on a clear leaving the GL clear colour behind.
TEST_F(RenderStateTest, WindowClearLeavesItsColourAsTheGlClearColour) {
    setRenderState();
    window.clear(sf::Color(128, 128, 128, 255));
    const std::vector<float> clear = floats(GL_COLOR_CLEAR_VALUE, 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(clear[i], 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(clear[3], 1.0f);
}

}  // namespace
