// Drawing a sprite over the scenes' 3D state, with the per-pixel work cut where the pixels cannot
// change: a software rasteriser spends most of a frame shading the sprites' pixels.
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>

#include <cmath>

// Whether the sprite's texels land one to one on the target's pixels, centre on centre: no scale,
// no turn, a whole-pixel offset, through a view that maps one scene unit to one pixel. There a
// smoothed texture samples exact texel centres, so nearest sampling reads the same texels.
static bool texelsOnPixels(const sf::RenderTarget& target, const sf::Sprite& sprite) {
    const sf::View& view = target.getView();
    const sf::IntRect viewport = target.getViewport(view);
    const sf::Vector2f size = view.getSize();
    if (view.getRotation() != 0.0f || size.x != static_cast<float>(viewport.width) ||
        size.y != static_cast<float>(viewport.height))
        return false;
    const sf::IntRect rect = sprite.getTextureRect();
    if (rect.width <= 0 || rect.height <= 0)
        return false;
    // Column-major 4x4: [0] and [5] the scale, [1] and [4] the shear, [12] and [13] the offset.
    const float* matrix = sprite.getTransform().getMatrix();
    if (matrix[0] != 1.0f || matrix[5] != 1.0f || matrix[1] != 0.0f || matrix[4] != 0.0f)
        return false;
    const double left = static_cast<double>(matrix[12]) - (view.getCenter().x - size.x / 2.0);
    const double top = static_cast<double>(matrix[13]) - (view.getCenter().y - size.y / 2.0);
    return left == std::floor(left) && top == std::floor(top);
}

// Whether the picture, shown one texel to a pixel, fills the target's whole colour buffer with
// its one opaque colour under a white colour: then a clear to that colour paints the same pixels.
static bool paintsLikeAClear(const sf::RenderTarget& target, const ImageSprite& picture) {
    if (!picture.oneColour || picture.texelColour.a != 255 ||
        picture.sprite.getColor() != sf::Color::White)
        return false;
    const sf::View& view = target.getView();
    const sf::FloatRect viewed(view.getCenter() - view.getSize() / 2.0f, view.getSize());
    const sf::IntRect wholeTarget(sf::Vector2i(0, 0), sf::Vector2i(target.getSize()));
    return target.getViewport(view) == wholeTarget && picture.sprite.getGlobalBounds() == viewed &&
           texelsOnPixels(target, picture.sprite);
}

bool coversWholeTarget(const sf::RenderTarget& target, const ImageSprite& picture) {
    if (!picture.opaque || picture.sprite.getColor().a != 255 ||
        picture.sprite.getRotation() != 0.0f)
        return false;
    const sf::View& view = target.getView();
    const sf::Vector2f topLeft = view.getCenter() - view.getSize() / 2.0f;
    const sf::Vector2f bottomRight = view.getCenter() + view.getSize() / 2.0f;
    const sf::FloatRect bounds = picture.sprite.getGlobalBounds();
    const sf::IntRect wholeTarget(sf::Vector2i(0, 0), sf::Vector2i(target.getSize()));
    return view.getRotation() == 0.0f && target.getViewport(view) == wholeTarget &&
           bounds.left <= topLeft.x && bounds.top <= topLeft.y &&
           bounds.left + bounds.width >= bottomRight.x &&
           bounds.top + bounds.height >= bottomRight.y;
}

// Draws with SFML's alpha blending, with three exact shortcuts. Fog: a sprite lies at eye depth
// 0, where the fog factor is 1 and leaves its colour as it is. Blending: an opaque texture under
// an opaque colour blends to its own colour and alpha 255. Sampling: see texelsOnPixels.
static void drawWithShortcuts(sf::RenderTarget& target, ImageSprite& picture) {
    glDisable(GL_FOG);
    if (picture.opaque && picture.sprite.getColor().a == 255)
        glDisable(GL_BLEND);
    const bool nearest = picture.texture.isSmooth() && texelsOnPixels(target, picture.sprite);
    if (nearest)
        picture.texture.setSmooth(false);
    target.draw(picture.sprite);
    if (nearest)
        picture.texture.setSmooth(true);
}

void drawSprite(sf::RenderTarget& target, ImageSprite& picture) {
    // Under alpha blending a colour of alpha 0 leaves every channel of the target as it was.
    if (picture.sprite.getColor().a == 0)
        return;
    // The state guard also keeps the clear colour of the scenes.
    target.pushGLStates();
    if (paintsLikeAClear(target, picture))
        target.clear(picture.texelColour);
    else
        drawWithShortcuts(target, picture);
    target.popGLStates();
}
