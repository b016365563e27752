// ImageSprite: loading and centring of single pictures.
#include "sprites/sprites.h"

#include "sprites/picture_decoding.h"

#include <SFML/System/Err.hpp>

#include <iostream>

// SFML 1.x smoothed every image; the demo's pictures are drawn scaled and turned, so keep that.
static void centreSprite(ImageSprite& picture) {
    picture.texture.setSmooth(true);
    picture.sprite.setTexture(picture.texture, true);
    const sf::Vector2u size = picture.texture.getSize();
    picture.sprite.setOrigin(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
}

static void noteOneColour(ImageSprite& picture, const std::uint8_t* rgba, std::size_t pixelCount) {
    picture.oneColour = allPixelsAlike(rgba, pixelCount);
    if (picture.oneColour)
        picture.texelColour = sf::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Whether a file left to the graphics library is one that fails without being given to it; the
// message has the library's form.
static bool failsUnasked(const DecodedPicture& decoded, const std::string& fileName) {
    if (decoded.endsInHeaders)
        sf::err() << "Failed to load image \"" << fileName
                  << "\". Reason: the file ends inside its headers" << std::endl;
    return decoded.endsInHeaders;
}

// Uploads the decoded pixels, or lets the graphics library load the files the decoders left to
// it, with its own verdict and message; only decoded pixels tell whether the picture is opaque
// or of one colour. The decoded copy goes once uploaded.
static bool loadTexture(ImageSprite& picture, const std::string& fileName) {
    const DecodedPicture decoded = takeDecodedPicture(fileName);
    if (!decoded.decoded)
        return !failsUnasked(decoded, fileName) && picture.texture.loadFromFile(fileName);
    if (!picture.texture.create(decoded.width, decoded.height))
        return false;
    picture.texture.update(decoded.pixels.get());
    picture.opaque = decoded.opaque;
    noteOneColour(picture, decoded.pixels.get(), std::size_t(decoded.width) * decoded.height);
    return true;
}

ImageSprite* loadImageSprite(const std::string& fileName) {
    auto* picture = new ImageSprite();
    const bool loaded = loadTexture(*picture, fileName);
    std::cout << fileName << " = " << loaded << '\n';
    centreSprite(*picture);
    return picture;
}

bool loadPicture(sf::Image& image, const std::string& fileName) {
    const DecodedPicture decoded = takeDecodedPicture(fileName);
    if (!decoded.decoded)
        return !failsUnasked(decoded, fileName) && image.loadFromFile(fileName);
    image.create(decoded.width, decoded.height, decoded.pixels.get());
    return true;
}

ImageSprite* imageSpriteFromImage(const sf::Image& image) {
    auto* picture = new ImageSprite();
    const std::size_t pixelCount = std::size_t(image.getSize().x) * image.getSize().y;
    if (pixelCount > 0 && picture->texture.loadFromImage(image)) {
        picture->opaque = allPixelsOpaque(image.getPixelsPtr(), pixelCount);
        noteOneColour(*picture, image.getPixelsPtr(), pixelCount);
    }
    centreSprite(*picture);
    return picture;
}

// SFML 2 turns clockwise for a positive angle on screen, SFML 1 counter-clockwise; the demo's
// angles are written for the latter.
void setSpriteRotation(ImageSprite& picture, float degrees) {
    picture.sprite.setRotation(-degrees);
}
