// Sprite values at chosen frames: read from DemoState, and worked out from the scenes' rules by
// replaying each scene's clocks at the fixed step.
#include "tests/scenes/scene_values.h"

#include "driver/demo_pictures.h"
#include "sprites/sprites.h"

#include <SFML/OpenGL.hpp>

#include <cmath>
#include <functional>

namespace {

// The time constants, as the rules state them.
constexpr float unit = 1.832f;
// Twice and four times `unit`, written as decimals; the timeline test asserts that the scenes'
// derived lengths are these very floats, so the replayed clocks cross them on the same frames.
constexpr float doubleUnit = 3.664f;
constexpr float longPhase = 7.328f;

// Gives the key under which `readFrameValues` stores a flip-book's index, so expected and read
// numbers meet in the same map entry.
std::string indexOf(const FlipBookFiles& book) {
    return std::string(book.baseName) + ".index";
}

std::string scaleOf(const FlipBookFiles& book) {
    return std::string(book.baseName) + ".scale";
}

// The pulse the test gives frame `frame` of `scene`.
float pulseAt(SceneId scene, int frame) {
    // Scans the chosen frames in order, so a duplicate entry would yield its first pulse; any
    // frame not listed gets 0, as the timeline drive resets the pulse after every frame.
    for (const ChosenFrame& chosen : chosenFrames())
        if (chosen.scene == scene && chosen.frameIntoScene == frame)
            return chosen.beatPulse;
    return 0.0f;
}

// The origin the scenes give a picture: half its texture size by integer division, so a
// 1281-pixel-wide texture yields 640; an unknown or flip-book name yields (0, 0).
sf::Vector2f middleOf(const char* sprite) {
    for (const DemoPicture& picture : demoPictures)
        if (picture.sprite && std::string(picture.fileName) == sprite) {
            // The size is read from the textures DemoState has loaded, so this gives the real
            // middle only after the demo has loaded its pictures.
            const sf::Vector2u size = (DemoState.*picture.sprite)->texture.getSize();
            return sf::Vector2f(static_cast<float>(size.x / 2), static_cast<float>(size.y / 2));
        }
    return sf::Vector2f();
}

sf::Color white(int alpha) { return sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)); }

// A float alpha's byte: its integer part.
int alphaByteOf(float alpha) { return alpha <= 0.0f ? 0 : static_cast<int>(alpha); }

// A white sprite with uniform scale, turned about its middle.
SpriteValues placed(const char* sprite, sf::Vector2f position, float scale, float rotation,
                    int alpha) {
    return {position, middleOf(sprite), sf::Vector2f(scale, scale), rotation, white(alpha)};
}

// The middle of the 1280x720 screen.
const sf::Vector2f centre(640.0f, 360.0f);

// Advances a flip-book as the rules do, one frame of the timeline.
struct SequenceClock {
    float frameTime;
    int count;
    int index = 0;
    float timer = 0.0f;
    // Whatever the timer overshot past `frameTime` is dropped at the reset, so each entry lasts a
    // whole number of steps; the index wraps to 0 after `count - 1`.
    void advance() {
        timer += timelineStep;
        if (timer >= frameTime) {
            index = (index + 1) % count;
            timer = 0.0f;
        }
    }
};

// Collects every expected value in the order the scenes are replayed.
struct Expectations {
    std::vector<ExpectedSprite> sprites;
    std::vector<ExpectedNumber> numbers;
    void sprite(const ChosenFrame& at, const char* name, const SpriteValues& values) {
        sprites.push_back({at, name, values});
    }
    void number(const ChosenFrame& at, const std::string& name, float value) {
        numbers.push_back({at, name, value});
    }
};

// Calls `atChosen` after frames 0 .. last of `scene` have been replayed by `frame`, at each
// chosen frame of the scene.
void replay(SceneId scene, const std::function<void(int, float)>& frame,
            const std::function<void(const ChosenFrame&)>& atChosen) {
    // Replays up to the scene's latest chosen frame; a scene with no chosen frame replays frame 0
    // and reports nothing.
    int last = 0;
    for (const ChosenFrame& chosen : chosenFrames())
        if (chosen.scene == scene)
            last = std::max(last, chosen.frameIntoScene);
    for (int f = 0; f <= last; ++f) {
        // The update runs before the check, so each chosen frame's values are those left after
        // that frame's own step.
        frame(f, pulseAt(scene, f));
        for (const ChosenFrame& chosen : chosenFrames())
            if (chosen.scene == scene && chosen.frameIntoScene == f)
                atChosen(chosen);
    }
}

void filterAt(Expectations& out, const ChosenFrame& at) {
    // With the chosen frames' pulse of 0.5, the scale is 1.125.
    const float scale = 1.0f + 0.25f * at.beatPulse;
    out.sprite(at, filterPicture, placed(filterPicture, centre, scale, 0, 255));
}

// Phase 0 fades the black screen out over one unit, phase 1 holds for four units, phase 2 fades
// the logo out over two units, and phase 3 keeps it at 0.
void openingScene(Expectations& out) {
    int phase = 0;
    float clock = 0, spin = 0, shopScale = 1, depth = -0.55f, logoAlpha = 255, blackAlpha = 255;
    float blackDrawn = 255;
    replay(1, [&](int, float) {
        if (phase == 0) {
            // The clock is read before this frame's step is added: at frame 60 it holds 60 steps,
            // about 1.0 s, giving 255 - 139.19 = 115.8, alpha byte 115.
            blackAlpha = 255.0f - (255.0f / unit) * clock;
            if (clock > unit) { clock = 0; phase = 1; }
        } else if (phase == 1) {
            if (clock > longPhase) { clock = 0; phase = 2; }
        } else if (phase == 2) {
            if (clock > doubleUnit) { logoAlpha = 0; clock = 0; phase = 3; }
            else logoAlpha = 255.0f - (255.0f / doubleUnit) * clock;
        }
        clock += timelineStep;
        depth += 0.1f * timelineStep;
        shopScale += 0.2f * timelineStep;
        spin += timelineStep;
        // Copied only if phase 0 survived this frame's check, so the frame that ends the fade
        // keeps the previous frame's alpha instead of the one just computed.
        if (phase == 0) blackDrawn = blackAlpha;
    }, [&](const ChosenFrame& at) {
        out.sprite(at, shopPicture, placed(shopPicture, centre, shopScale, spin, 255));
        out.sprite(at, logoPicture,
                   placed(logoPicture, centre, 1.0f, -spin, alphaByteOf(logoAlpha)));
        out.sprite(at, blackScreenPicture,
                   placed(blackScreenPicture, centre, 1.0f, 0, alphaByteOf(blackDrawn)));
        out.number(at, "modelView.y", 0.1f);
        out.number(at, "modelView.z", depth);
        filterAt(out, at);
    });
}

// Scenes 2 and 4: each slide's flip-book advances only while it shows.
void slideShow(Expectations& out, SceneId scene, const std::vector<FlipBookFiles>& books,
               std::vector<SequenceClock> clocks) {
    float clock = 0;
    int slide = 0;
    replay(scene, [&](int, float) {
        clock += timelineStep;
        // The new slide's flip-book is advanced in the same frame the slide changes; once `slide`
        // reaches 4, no book advances any more.
        if (clock > doubleUnit) { slide += 1; clock = 0; }
        if (slide < 4) clocks[slide].advance();
    }, [&](const ChosenFrame& at) {
        // All four books are reported, so books whose slide has not shown yet are expected at
        // index 0.
        for (size_t i = 0; i < books.size(); ++i)
            out.number(at, indexOf(books[i]), static_cast<float>(clocks[i].index));
        filterAt(out, at);
    });
}

// The last of the ten copies on the ring, i = 109, is what the swirl picture keeps.
SpriteValues lastCopyOnRing(const char* sprite, float spin, float pulse) {
    // Each position lies 200 pixels from the centre at angle i × spin radians; the alpha is 255 -
    // 16 = 239.
    const float i = 109.0f;
    const sf::Vector2f position(640.0f + 200.0f * std::cos(i * spin),
                                360.0f + 200.0f * std::sin(i * spin));
    return placed(sprite, position, std::sin((i / 25.0f) * spin) + 0.15f * pulse, 4.0f * i * spin,
                  255 - 16 * (110 - 109));
}

void leafSwirlScene(Expectations& out) {
    int mode = 0;
    float modeClock = 0, sceneTime = 0, spin = 0;
    SpriteValues leaf{}, dude{};
    replay(3, [&](int, float pulse) {
        modeClock += timelineStep;
        sceneTime += timelineStep;
        // Spin grows in mode 0 and shrinks in mode 1, and it is updated before the copy is worked
        // out; the frame that switches modes still places the leaf, after which the leaf keeps
        // that last value.
        spin += mode == 0 ? timelineStep / 35.0f : -timelineStep / 35.0f;
        (mode == 0 ? leaf : dude) =
            lastCopyOnRing(mode == 0 ? leafPicture : dudePicture, spin, pulse);
        if (modeClock > longPhase) { mode = 1; modeClock = 0; }
    }, [&](const ChosenFrame& at) {
        // Unlike the ring, this uses scene time that already includes this frame's step.
        out.sprite(at, shopPicture,
                   placed(shopPicture, centre, 1.0f + 0.25f * sceneTime - 0.125f * at.beatPulse,
                          0.25f * sceneTime, 255));
        out.sprite(at, leafPicture, leaf);
        // The dude is expected only once mode 1 has begun, as it is placed only from then on.
        if (mode == 1) out.sprite(at, dudePicture, dude);
        filterAt(out, at);
    });
}

void greetingsScene(Expectations& out) {
    float clock = 0, scrollY = 360.0f;
    replay(5, [&](int, float) {
        clock += timelineStep;
        scrollY -= 150.0f * timelineStep;
    }, [&](const ChosenFrame& at) {
        // The origin is (300, 0), not the middle; at frame 0 the clock and scroll have already
        // stepped, giving y = 360 - 2.5 = 357.5.
        out.sprite(at, greetsPicture, {sf::Vector2f(640.0f, scrollY), sf::Vector2f(300.0f, 0.0f),
                                        sf::Vector2f(1, 1), 10.0f * std::sin(2.0f * clock),
                                        white(255)});
        out.sprite(at, weedBackgroundPicture, placed(weedBackgroundPicture, centre, 1, 0, 255));
        filterAt(out, at);
    });
}

// The wall's clocks alone, frame by frame; a frame that wraps the page to 0 is blank.
struct CubeWallClocks {
    float phaseClock = 0, pageClock = 0;
    int page = 0;
    bool blank = false;
    void advance() {
        phaseClock += timelineStep;
        pageClock += timelineStep;
        blank = false;
        // A quarter unit is about 0.458 s; the scene rules test counts 28 frames per page at 60
        // fps, and every fourth turn wraps to page 0 and blanks the frame.
        if (pageClock > unit * 0.25f) {
            pageClock = 0;
            if (++page == 4) { page = 0; blank = true; }
        }
    }
};

void cubeWallScene(Expectations& out) {
    const char* names[3] = {dudePicture, leafPicture, bongPicture};
    const float signs[3] = {1, -1, 1};
    const int alphas[3] = {239, 239, 255};  // dude and leaf keep the last ring copy's alpha
    CubeWallClocks wall;
    float& phaseClock = wall.phaseClock;
    float zoom = 0, turn = 0, wallZ = 0;
    int phase = 0;
    std::map<std::string, SpriteValues> pictureValues;
    replay(6, [&](int, float pulse) {
        wall.advance();
        // A blank frame changes nothing else: no zoom, no turn and no phase end, as `cubeWallAt`
        // also assumes.
        if (wall.blank) return;
        wallZ = -4.5f + 0.5f * std::sin(phaseClock);
        if (phase < 3) {
            zoom += 0.5f * timelineStep;
            turn += 2.0f * timelineStep;
            // Keyed by name, so the pictures of finished phases keep their last placed values.
            pictureValues[names[phase]] = placed(names[phase], centre, 0.5f + zoom + 0.25f * pulse,
                                                 signs[phase] * turn, alphas[phase]);
            // The reset comes after the placement, so the ending frame's values are the grown
            // ones.
            if (phaseClock > doubleUnit) { phase += 1; phaseClock = 0; turn = 0; zoom = 0; }
        }
    }, [&](const ChosenFrame& at) {
        for (const auto& [name, values] : pictureValues)
            out.sprite(at, name.c_str(), values);
        if (phase == 3)
            out.sprite(at, blackScreenPicture, placed(blackScreenPicture, centre, 1, 0, 255));
        out.number(at, "modelView.x", -8.25f);
        // -4.25 raised by 16 half-unit steps, 3.75.
        out.number(at, "modelView.y", -4.25f + 16 * 0.5f);
        out.number(at, "modelView.z", wallZ);
        filterAt(out, at);
    });
}

void creditsScene(Expectations& out) {
    const char* names[4] = {credit1Picture, credit2Picture, credit3Picture, credit4Picture};
    const float signs[4] = {-1, 1, -1, 1};
    float clock = 0, turn = 0, zoom = 0;
    int index = 0;
    std::map<std::string, SpriteValues> creditValues;
    replay(7, [&](int, float) {
        clock += timelineStep;
        turn += 4.0f * timelineStep;
        zoom += 0.5f * timelineStep;
        // Stored before the clock check, and `index` stops at 3, so the fourth credit restarts its
        // turn and zoom every unit.
        creditValues[names[index]] =
            placed(names[index], centre, zoom + 0.25f, signs[index] * turn, 255);
        if (clock > unit) {
            if (index < 3) index += 1;
            clock = 0; turn = 0; zoom = 0;
        }
    }, [&](const ChosenFrame& at) {
        for (const auto& [name, values] : creditValues)
            out.sprite(at, name.c_str(), values);
        out.sprite(at, crossPicture, placed(crossPicture, sf::Vector2f(670.0f, 220.0f),
                                             0.75f + 0.25f * at.beatPulse, 0, 255));
        out.sprite(at, blackScreenPicture, placed(blackScreenPicture, centre, 1, 0, 255));
        filterAt(out, at);
    });
}

void wallPanScene(Expectations& out) {
    float wallX = 0, drawnAt = 0;
    replay(8, [&](int, float) {
        // The position from before this frame's move is what is drawn, so frame 0 shows the wall
        // at x = 0, the screen's left edge.
        drawnAt = wallX;
        // Worked out in double and narrowed, each frame moving left by about 5.52 pixels.
        wallX = static_cast<float>(wallX - 331.33187462462416 * timelineStep);
    }, [&](const ChosenFrame& at) {
        out.sprite(at, wallPicture, {sf::Vector2f(drawnAt, 0.0f), sf::Vector2f(0.0f, 0.0f),
                                      sf::Vector2f(1, 1), 0, white(255)});
        filterAt(out, at);
    });
}

void retroScene(Expectations& out) {
    SequenceClock retro{0.15f, 18};
    replay(9, [&](int, float) { retro.advance(); }, [&](const ChosenFrame& at) {
        out.sprite(at, blackScreenPicture, placed(blackScreenPicture, centre, 1, 0, 255));
        out.number(at, indexOf(retroFrames), static_cast<float>(retro.index));
        // With a pulse of 0.5 the scale is 1.125.
        out.number(at, scaleOf(retroFrames), 1.0f + 0.25f * at.beatPulse);
        filterAt(out, at);
    });
}

void finaleScene(Expectations& out) {
    SequenceClock hora{0.15f, 58};
    int phase = 0;
    float clock = 0, blackAlpha = 0;
    replay(10, [&](int, float) {
        // Unlike the opening scene, the step is added before the checks.
        clock += timelineStep;
        if (phase == 0) {
            // Phase 0 waits three units, about 5.496 s; phase 1 then fades the black screen in
            // over one unit, and phase 2 holds it at 255.
            if (clock > unit + doubleUnit) { clock = 0; phase = 1; }
        } else if (phase == 1) {
            blackAlpha = (255.0f / unit) * clock;
            if (clock > unit) { phase = 2; blackAlpha = 255; clock = 0; }
        }
        hora.advance();
    }, [&](const ChosenFrame& at) {
        out.sprite(at, blackScreenPicture,
                   placed(blackScreenPicture, centre, 1, 0, alphaByteOf(blackAlpha)));
        out.number(at, indexOf(horaFrames), static_cast<float>(hora.index));
        filterAt(out, at);
    });
}

}  // namespace

// The wall is drawn before the picture phase may end and restart the phase clock; a blank frame
// ends no phase.
CubeWallMoment cubeWallAt(int frameIntoScene) {
    // Replays only the wall's clocks, in step with `cubeWallScene`, so the timeline test can draw
    // one cube as the rules place it.
    CubeWallClocks wall;
    int phaseEnds = 0;
    for (int frame = 0;; ++frame) {
        wall.advance();
        if (frame == frameIntoScene)
            return {wall.phaseClock, wall.page};
        // Mirrors `phase < 3` in the scene: after the third picture phase the phase clock runs on
        // without resetting.
        if (!wall.blank && phaseEnds < 3 && wall.phaseClock > doubleUnit) {
            wall.phaseClock = 0;
            phaseEnds += 1;
        }
    }
}

namespace {

const Expectations& expectations() {
    // Built once, on the first call, which needs DemoState's textures already loaded for the
    // sprite origins.
    static const Expectations all = [] {
        Expectations out;
        openingScene(out);
        // Each clock is {seconds per entry, number of entries} for the book at the same position.
        slideShow(out, 2, {morvaFrames, gruntFrames, ankan2Frames, topatisenFrames},
                  {{0.1f, 44}, {0.1f, 44}, {0.1f, 36}, {0.1f, 40}});
        leafSwirlScene(out);
        slideShow(out, 4, {weed1Frames, weed2Frames, weed3Frames, pvnFrames},
                  {{0.15f, 26}, {0.15f, 15}, {0.15f, 10}, {0.1f, 36}});
        greetingsScene(out);
        cubeWallScene(out);
        creditsScene(out);
        wallPanScene(out);
        retroScene(out);
        finaleScene(out);
        return out;
    }();
    return all;
}

}  // namespace

const std::vector<ChosenFrame>& chosenFrames() {
    // Away from the frames the other timeline tests read: the first frames of scenes 1 and 8
    // keep a pulse of 0, scene 6 avoids its blank frames, scene 9 its beat frame.
    static const std::vector<ChosenFrame> frames = {
        {1, 0, 0.0f},    {1, 60, 0.5f},   {1, 650, 0.5f}, {2, 30, 0.5f},  {2, 300, 0.5f},
        {3, 100, 0.5f},  {3, 500, 0.5f},  {4, 30, 0.5f},  {4, 700, 0.5f}, {5, 0, 0.5f},
        {5, 400, 0.5f},  {6, 20, 0.5f},   {6, 240, 0.5f}, {6, 700, 0.5f}, {7, 50, 0.5f},
        {7, 150, 0.5f},  {8, 0, 0.0f},    {8, 200, 0.5f}, {9, 100, 0.5f}, {9, 300, 0.5f},
        {10, 100, 0.5f}, {10, 400, 0.5f}, {10, 600, 0.5f}};
    return frames;
}

FrameValues readFrameValues() {
    FrameValues values;
    for (const DemoPicture& picture : demoPictures) {
        // Flip-books are reported as numbers only and skip the sprite entry.
        if (picture.book) {
            const FrameSequence& sequence = *(DemoState.*picture.book);
            values.numbers[indexOf(picture.files)] = static_cast<float>(sequence.index);
            values.numbers[scaleOf(picture.files)] = sequence.scale;
            continue;
        }
        const sf::Sprite& sprite = (DemoState.*picture.sprite)->sprite;
        // The sprite library turns clockwise for a positive angle, the demo's rule the other way.
        values.sprites[picture.fileName] = {sprite.getPosition(), sprite.getOrigin(),
                                            sprite.getScale(), -sprite.getRotation(),
                                            sprite.getColor()};
    }
    // OpenGL returns the matrix column-major, so elements 12, 13 and 14 hold the translation.
    GLfloat modelView[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    values.numbers["modelView.x"] = modelView[12];
    values.numbers["modelView.y"] = modelView[13];
    values.numbers["modelView.z"] = modelView[14];
    return values;
}

// Each call returns a copy of the values built once by `expectations`.
std::vector<ExpectedSprite> expectedSprites() { return expectations().sprites; }

std::vector<ExpectedNumber> expectedNumbers() { return expectations().numbers; }
