// Drawing sprites: the pixels of a plain blended draw, and when a picture covers the screen.
#include "sprites/sprites.h"

#include "driver/render_state.h"
#include "tests/support/gl_window.h"

#include <SFML/OpenGL.hpp>

#include <random>
#include <vector>

namespace {

// A picture of random texels; `translucent` gives them random alphas too.
ImageSprite* noisePicture(unsigned width, unsigned height, bool translucent, unsigned seed) {
    std::mt19937 random(seed);
    sf::Image image;
    image.create(width, height);
    for (unsigned y = 0; y < height; ++y)
        for (unsigned x = 0; x < width; ++x) {
            const auto channel = [&] { return static_cast<sf::Uint8>(random() & 0xff); };
            const sf::Uint8 red = channel(), green = channel(), blue = channel();
            image.setPixel(x, y, sf::Color(red, green, blue, translucent ? channel() : 255));
        }
    return imageSpriteFromImage(image);
}

// Opaque and translucent random texels, a screen-sized picture of one colour, the wall of the
// panning scene (3840 x 720, hung by its top left corner as that scene hangs it), and odd sizes
// down to a single texel.
enum class Texels { opaque, translucent, oneColour, wall, oneTexel, thinStrip, nearlyScreen };

struct Placement {
    const char* name;
    float x, y, scale, degrees;
    float zoom;       // of the view: 2 shows every scene unit as two pixels
    sf::Uint8 alpha;  // of the sprite's colour
    Texels texels;
};

class SpriteDrawingTest : public GlWindowTest {
protected:
    // The whole back buffer after drawing a translucent noisy ground and then the placed
    // picture, either plainly (SFML's alpha blending, smoothed, inside the GL state guard) or
    // through drawSprite.
    std::vector<unsigned char> drawOverGround(const Placement& placement, bool plain) {
        window.setView(window.getDefaultView());
        window.clear(sf::Color(30, 60, 90, 200));
        drawPlainly(*ground);
        ImageSprite& picture = pictureOf(placement.texels);
        picture.sprite.setPosition(placement.x, placement.y);
        picture.sprite.setScale(placement.scale, placement.scale);
        setSpriteRotation(picture, placement.degrees);
        picture.sprite.setColor(sf::Color(255, 255, 255, placement.alpha));
        sf::View view = window.getDefaultView();
        view.zoom(1.0f / placement.zoom);
        window.setView(view);
        if (plain)
            drawPlainly(picture);
        else
            drawSprite(window, picture);
        GLfloat clearColour[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        EXPECT_EQ(clearColour[2], 90.0f / 255.0f);
        return backBufferPixels();
    }

    // The picture of each kind of texels, in the order they are listed.
    ImageSprite& pictureOf(Texels texels) {
        ImageSprite* const pictures[] = {opaque,   translucent, oneColour,   wall,
                                         oneTexel, thinStrip,   nearlyScreen};
        return *pictures[static_cast<int>(texels)];
    }

    void drawPlainly(const ImageSprite& picture) {
        window.pushGLStates();
        window.draw(picture.sprite);
        window.popGLStates();
    }

    void SetUp() override {
        GlWindowTest::SetUp();
        ground = noisePicture(1280, 720, true, 1);
        ground->sprite.setPosition(640, 360);
        // Odd sizes: the centre lies on a whole pixel, half a texel off the middle.
        opaque = noisePicture(301, 203, false, 2);
        translucent = noisePicture(256, 97, true, 3);
        sf::Image screen;
        screen.create(1280, 720, sf::Color(12, 200, 77));
        oneColour = imageSpriteFromImage(screen);
        wall = noisePicture(3840, 720, false, 5);
        wall->sprite.setOrigin(0.0f, 0.0f);
        oneTexel = noisePicture(1, 1, false, 6);
        thinStrip = noisePicture(1281, 3, true, 7);
        nearlyScreen = noisePicture(1279, 719, false, 8);
    }

    ImageSprite* ground = nullptr;
    ImageSprite* opaque = nullptr;
    ImageSprite* translucent = nullptr;
    ImageSprite* oneColour = nullptr;
    ImageSprite* wall = nullptr;
    ImageSprite* oneTexel = nullptr;
    ImageSprite* thinStrip = nullptr;
    ImageSprite* nearlyScreen = nullptr;
};

// The fog, lighting and depth test of the scenes are on, as they are when the scenes draw; the
// clear colour the scenes set survives every draw.
TEST_F(SpriteDrawingTest, GivesThePixelsOfAPlainBlendedSmoothedDraw) {
    setRenderState();
    const Placement placements[] = {
        {"on whole pixels", 640, 360, 1, 0, 1, 255, Texels::opaque},
        {"on whole pixels near a corner", 101, 57, 1, 0, 1, 255, Texels::opaque},
        {"on whole pixels, translucent texels", 640, 360, 1, 0, 1, 255, Texels::translucent},
        {"on whole pixels, translucent colour", 640, 360, 1, 0, 1, 137, Texels::opaque},
        {"half a pixel off", 640.5f, 360, 1, 0, 1, 255, Texels::opaque},
        {"scaled", 640, 360, 1.37f, 0, 1, 255, Texels::opaque},
        {"through a zoomed view", 640, 360, 1, 0, 2, 255, Texels::opaque},
        {"turned", 640, 360, 1, 12.5f, 1, 255, Texels::opaque},
        {"turned, translucent", 300, 200, 0.8f, -33, 1, 90, Texels::translucent},
        {"colour alpha 0", 640, 360, 1, 0, 1, 0, Texels::translucent},
        {"one colour filling the screen", 640, 360, 1, 0, 1, 255, Texels::oneColour},
        {"one colour a pixel off", 641, 360, 1, 0, 1, 255, Texels::oneColour},
        {"one colour, translucent colour", 640, 360, 1, 0, 1, 200, Texels::oneColour},
        {"one colour through a zoomed view", 640, 360, 1, 0, 2, 255, Texels::oneColour},
        // The wall's left edge at the screen's, panned by whole pixels to its right edge at the
        // screen's, and between pixels.
        {"the wall at its start", 0, 0, 1, 0, 1, 255, Texels::wall},
        {"the wall panned 1237 pixels", -1237, 0, 1, 0, 1, 255, Texels::wall},
        {"the wall at its end", -2560, 0, 1, 0, 1, 255, Texels::wall},
        {"the wall past its end", -3000, 0, 1, 0, 1, 255, Texels::wall},
        {"the wall panned between pixels", -1237.4f, 0, 1, 0, 1, 255, Texels::wall},
        {"the wall, translucent colour", -333, 0, 1, 0, 1, 180, Texels::wall},
        {"one texel", 640, 360, 1, 0, 1, 255, Texels::oneTexel},
        {"one texel in the last pixel", 1279, 719, 1, 0, 1, 255, Texels::oneTexel},
        {"a strip wider than the screen", 640, 1, 1, 0, 1, 255, Texels::thinStrip},
        {"a strip along the bottom edge", 700, 718, 1, 0, 1, 255, Texels::thinStrip},
        {"a pixel short of the screen each way", 639, 359, 1, 0, 1, 255, Texels::nearlyScreen},
        {"a pixel short of the screen, off by one", 640, 360, 1, 0, 1, 255, Texels::nearlyScreen},
    };
    ASSERT_TRUE(opaque->opaque);
    ASSERT_FALSE(translucent->opaque);
    ASSERT_TRUE(oneColour->oneColour);
    for (const Placement& placement : placements) {
        SCOPED_TRACE(placement.name);
        const std::vector<unsigned char> plain = drawOverGround(placement, true);
        EXPECT_TRUE(drawOverGround(placement, false) == plain);
        EXPECT_TRUE(opaque->texture.isSmooth());
        EXPECT_TRUE(translucent->texture.isSmooth());
    }
}

// The back buffer after clearing to `ground` and drawing `picture` through drawSprite.
std::vector<unsigned char> drawnOver(sf::RenderWindow& window, sf::Color ground,
                                     ImageSprite& picture) {
    window.clear(ground);
    drawSprite(window, picture);
    return backBufferPixels();
}

// A picture said to cover the target hides whatever was under it: the frame is the same over two
// grounds. Each placement that falls short of that is refused.
TEST_F(SpriteDrawingTest, CoversWholeTargetOnlyWhenNothingUnderItCanShow) {
    struct Case {
        const char* name;
        float x, y, scale, degrees;
        sf::Uint8 alpha;
        bool translucentTexels;
        bool covers;
    };
    const Case cases[] = {
        {"the screen's size on the screen", 640, 360, 1, 0, 255, false, true},
        {"larger and off centre", 600, 380, 1.2f, 0, 255, false, true},
        {"a pixel short", 641, 360, 1, 0, 255, false, false},
        {"turned", 640, 360, 1, 10, 255, false, false},
        {"translucent colour", 640, 360, 1, 0, 254, false, false},
        {"translucent texels", 640, 360, 6, 0, 255, true, false},
    };
    ImageSprite* screen = noisePicture(1280, 720, false, 4);
    window.setView(window.getDefaultView());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSprite& picture = c.translucentTexels ? *translucent : *screen;
        picture.sprite.setPosition(c.x, c.y);
        picture.sprite.setScale(c.scale, c.scale);
        setSpriteRotation(picture, c.degrees);
        picture.sprite.setColor(sf::Color(255, 255, 255, c.alpha));
        EXPECT_EQ(coversWholeTarget(window, picture), c.covers);
        const bool hidden = drawnOver(window, sf::Color::Red, picture) ==
                            drawnOver(window, sf::Color::Blue, picture);
        EXPECT_EQ(hidden, c.covers);
    }
    sf::View half = window.getDefaultView();
    half.setViewport(sf::FloatRect(0, 0, 0.5f, 1));
    window.setView(half);
    setSpriteRotation(*screen, 0);
    screen->sprite.setScale(1, 1);
    screen->sprite.setPosition(640, 360);
    screen->sprite.setColor(sf::Color::White);
    EXPECT_FALSE(coversWholeTarget(window, *screen)) << "a viewport of half the target";
}

}  // namespace
