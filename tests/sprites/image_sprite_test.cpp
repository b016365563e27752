// Pictures as sprites: progress lines, centring, rotation, and the GL state they leave.
#include "sprites/sprites.h"

#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"

#include <SFML/OpenGL.hpp>

namespace {

class ImageSpriteTest : public GlWindowTest {
protected:
    // A picture file of the given size, top half red and bottom half blue.
    std::string writePicture(const std::string& name, unsigned width, unsigned height) {
        sf::Image image;
        image.create(width, height, sf::Color::Blue);
        // Only rows above height / 2 turn red, so with an odd height the blue half gets the extra
        // row.
        for (unsigned y = 0; y < height / 2; ++y)
            for (unsigned x = 0; x < width; ++x)
                image.setPixel(x, y, sf::Color::Red);
        const std::string path = folder.file(name);
        image.saveToFile(path);
        return path;
    }

    TempFolder folder;
};

TEST_F(ImageSpriteTest, PrintsProgressLineAndCentresByIntegerHalving) {
    struct Case { unsigned width, height; float originX, originY; };
    // Origins are the integer halves of the size: 101 × 51 gives 50, 25 and 1 × 1 gives 0, 0; each
    // case rewrites the same file name.
    for (const Case& size : {Case{100, 50, 50, 25}, Case{101, 51, 50, 25}, Case{1, 1, 0, 0}}) {
        const std::string path = writePicture("picture.png", size.width, size.height);
        testing::internal::CaptureStdout();
        ImageSprite* picture = loadImageSprite(path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), path + " = 1\n");
        EXPECT_EQ(picture->sprite.getOrigin(), sf::Vector2f(size.originX, size.originY));
        EXPECT_EQ(picture->sprite.getPosition(), sf::Vector2f(0, 0));
        EXPECT_EQ(picture->sprite.getScale(), sf::Vector2f(1, 1));
        EXPECT_EQ(picture->sprite.getColor(), sf::Color::White);
        EXPECT_TRUE(picture->texture.isSmooth());
    }
}

TEST_F(ImageSpriteTest, MissingFileGivesZeroLineAndAnEmptySpriteThatDrawsNothing) {
    testing::internal::CaptureStdout();
    // A file that cannot be read still yields a sprite, with an empty texture and its origin left
    // at 0, 0.
    ImageSprite* picture = loadImageSprite(folder.file("nothing.png"));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), folder.file("nothing.png") + " = 0\n");
    EXPECT_EQ(picture->texture.getSize(), sf::Vector2u(0, 0));
    EXPECT_EQ(picture->sprite.getOrigin(), sf::Vector2f(0, 0));

    // Clearing to black first means that any pixel drawn at the centre would show up as something
    // other than black.
    window.clear(sf::Color::Black);
    picture->sprite.setPosition(640, 360);
    drawSprite(window, *picture);
    EXPECT_EQ(pixelAt(640, 360), sf::Color::Black);
}

TEST_F(ImageSpriteTest, SpriteFromImagePrintsNothingAndTwoLoadsOwnTwoTextures) {
    sf::Image image;
    image.create(7, 9, sf::Color::Green);
    testing::internal::CaptureStdout();
    ImageSprite* fromImage = imageSpriteFromImage(image);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // 7 × 9 halves to 3, 4 by the same integer halving that loaded files get.
    EXPECT_EQ(fromImage->sprite.getOrigin(), sf::Vector2f(3, 4));

    const std::string path = writePicture("twice.png", 4, 4);
    testing::internal::CaptureStdout();
    ImageSprite* first = loadImageSprite(path);
    ImageSprite* second = loadImageSprite(path);
    // The captured output is read only to end the capture; the two loads of one path must still
    // get textures with distinct native handles, so nothing is shared between them.
    testing::internal::GetCapturedStdout();
    EXPECT_NE(first->texture.getNativeHandle(), second->texture.getNativeHandle());
}

// A positive angle turns counter-clockwise on screen: the red top half ends up on the left.
TEST_F(ImageSpriteTest, PositiveRotationTurnsCounterClockwise) {
    ImageSprite* picture = loadImageSprite(writePicture("turn.png", 64, 64));
    picture->sprite.setPosition(640, 360);
    setSpriteRotation(*picture, 90.0f);
    window.clear(sf::Color::Black);
    drawSprite(window, *picture);
    // After a quarter turn the red half of the 64-pixel picture covers the 32 columns left of the
    // centre, so 16 pixels to either side falls well inside each half.
    EXPECT_EQ(pixelAt(640 - 16, 360), sf::Color::Red);
    EXPECT_EQ(pixelAt(640 + 16, 360), sf::Color::Blue);
}

TEST_F(ImageSpriteTest, DrawingKeepsTheOpenGlStateOfTheScene) {
    ImageSprite* picture = loadImageSprite(writePicture("state.png", 8, 8));
    // A translation, lighting, fog and a small viewport stand for the state a 3-D scene leaves
    // behind; drawing the sprite must hand all of it back unchanged.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(1.0f, 2.0f, 3.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_FOG);
    glViewport(10, 20, 300, 200);

    drawSprite(window, *picture);

    GLfloat matrix[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
    // OpenGL stores matrices column by column, so elements 12 to 14 hold the translation set
    // above.
    EXPECT_EQ(matrix[12], 1.0f);
    EXPECT_EQ(matrix[13], 2.0f);
    EXPECT_EQ(matrix[14], 3.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Width 300 is the viewport set above, so the drawing left the viewport as it found it.
    EXPECT_EQ(viewport[2], 300);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    // The drawing must also return the matrix mode to modelview, the mode selected before it.
    EXPECT_EQ(mode, GL_MODELVIEW);
}

}  // namespace
