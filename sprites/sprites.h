// Pictures drawn as sprites, and flip-books made of numbered picture files.
#pragma once

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>
#include <vector>

// The middle of the demo's 1280x720 frame, in scene pixels: where the full-screen pictures and
// the flip-books are placed.
inline const sf::Vector2f screenCentre(640.0f, 360.0f);

// A picture and the sprite that shows it, centred on the picture's middle. The sprite shows the
// sprite's own texture; a picture that failed to load leaves an empty texture that draws nothing.
struct ImageSprite {
    sf::Texture texture;
    sf::Sprite sprite;
    bool opaque = false;     // every texel's alpha is known to be 255
    bool oneColour = false;  // every texel is known to be `texelColour`
    sf::Color texelColour;
};

// Loads `fileName` (relative to the working directory), prints "NAME = 1" or "NAME = 0" on
// standard output, and returns a new centred sprite, empty when the file could not be read.
// The sprite is never released.
ImageSprite* loadImageSprite(const std::string& fileName);

// Starts decoding the pictures `fileNames`, in that order, on a worker thread, so that the loads
// that follow in the same order (loadImageSprite, loadPicture) find their pixels ready and only
// upload them. Loads of other files, or out of that order, decode the file themselves. Only the
// first call counts; nothing is printed or drawn ahead, and every load still reports its own
// result in its own place.
void startPictureDecoding(const std::vector<std::string>& fileNames);

// Loads `fileName` into `image`, from the decoding started ahead when it is its turn; prints
// nothing on standard output. Returns false when the file cannot be read as a picture: the
// graphics library's own loader then had the last word, and wrote its message.
bool loadPicture(sf::Image& image, const std::string& fileName);

// Makes a centred sprite from an image already loaded; prints nothing. The sprite keeps its own
// copy of the pixels in its texture, so the image may change or go afterwards.
ImageSprite* imageSpriteFromImage(const sf::Image& image);

// Draws a sprite into `target`, saving and restoring the OpenGL state around the draw so
// that the 3D state the scenes set survives 2D drawing. The pixels are those of a plain
// alpha-blended, smoothed draw; the work behind them is cut where that cannot change them (see
// sprite_drawing.cpp), which may switch the texture's smoothing off for the draw and back.
void drawSprite(sf::RenderTarget& target, ImageSprite& picture);

// Whether drawing the picture into `target` now would leave every pixel opaque in the picture's
// colours, whatever was there before: an opaque picture at full alpha, unturned, whose bounds hold
// the whole view, through a viewport that is the whole target. What was drawn under it is then
// never seen.
bool coversWholeTarget(const sf::RenderTarget& target, const ImageSprite& picture);

// Sets the sprite's rotation in degrees, positive turning counter-clockwise on screen.
void setSpriteRotation(ImageSprite& picture, float degrees);

// A flip-book: a play list of frames shown one after another, back and forth.
struct FrameSequence {
    ImageSprite* current;   // the frame shown now: frames[index]
    ImageSprite** frames;   // the play list; entries that repeat a file share its sprite
    float timer;            // s gathered since the last change of frame
    float frameTime;        // s each entry is shown
    int index;              // position of `current` in `frames`, 0 <= index < count
    int count;              // entries in `frames`
    float x;                // position given to every frame
    float y;
    float scale;            // uniform scale applied when drawing
};

// Makes a flip-book from the files "BASE-1.jpg" .. "BASE-N.jpg", played 1..N..2; with
// `repeatLast` the last file is listed twice in a row.
FrameSequence* loadFrameSequence(const std::string& baseName, int fileCount, float frameTime,
                                 bool repeatLast);

// Adds `timeStep` (s) to the timer; once it reaches the frame time, moves on by exactly one entry
// (wrapping to 0) and drops the overshoot.
void advanceFrameSequence(FrameSequence& sequence, float timeStep);

// Draws the current frame into `target` at the sequence's scale.
void drawFrameSequence(sf::RenderTarget& target, FrameSequence& sequence);
