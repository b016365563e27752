// Every picture and flip-book of DemoState: its field, its files, how start-up makes it, in the
// order start-up loads them. Start-up, its decoding ahead, the rehearsal's start state and the
// tests all go through this one table.
#pragma once

#include "scenes/demo_state.h"
#include "sprites/picture_names.h"

#include <cstddef>
#include <iterator>

// The parts of start-up, in order. Each part's pictures load together, in table order; after a
// part start-up does one thing of its own, named here.
enum class LoadStage {
    beforeWindow,    // then prints "created render window"
    windowReady,     // then sets the scenes' target and the render state
    renderStateSet,  // then reads the models
    modelsLoaded,
};

// How start-up makes a single picture's sprite, and what it prints for it. A flip-book's files
// load as sprites.
enum class PictureUse {
    sprite,         // placed by its scenes; prints "NAME = 1" or "NAME = 0"
    centred,        // as sprite, placed at the screen centre
    loadingScreen,  // at the screen centre, drawn and shown at once; prints nothing
    overlay,        // full-screen, at the screen centre; prints its result bare, "1" or "0"
};

// A single picture (`sprite` set) or a flip-book (`book` set, played by `frameTime` and
// `repeatLast` as loadFrameSequence takes them).
struct DemoPicture {
    ImageSprite* DemoRecord::*sprite = nullptr;
    FrameSequence* DemoRecord::*book = nullptr;
    const char* fileName = nullptr;  // a single picture's file
    FlipBookFiles files{};           // a flip-book's files
    float frameTime = 0.0f;          // s
    bool repeatLast = false;
    PictureUse use = PictureUse::sprite;
    LoadStage stage = LoadStage::beforeWindow;
};

constexpr DemoPicture pictureRow(ImageSprite* DemoRecord::*field, const char* fileName,
                                 LoadStage stage, PictureUse use = PictureUse::sprite) {
    DemoPicture row;
    row.sprite = field;
    row.fileName = fileName;
    row.stage = stage;
    row.use = use;
    return row;
}

// The flip-books load on the loading screen.
constexpr DemoPicture flipBookRow(FrameSequence* DemoRecord::*field, FlipBookFiles files,
                                  float frameTime, bool repeatLast) {
    DemoPicture row;
    row.book = field;
    row.files = files;
    row.frameTime = frameTime;
    row.repeatLast = repeatLast;
    row.stage = LoadStage::renderStateSet;
    return row;
}

inline constexpr DemoPicture demoPictures[] = {
    pictureRow(&DemoRecord::leafSprite, leafPicture, LoadStage::beforeWindow),
    pictureRow(&DemoRecord::greetsSprite, greetsPicture, LoadStage::windowReady),
    pictureRow(&DemoRecord::weedBackgroundSprite, weedBackgroundPicture, LoadStage::windowReady),
    pictureRow(&DemoRecord::logoSprite, logoPicture, LoadStage::windowReady),
    pictureRow(&DemoRecord::bongSprite, bongPicture, LoadStage::windowReady),
    pictureRow(&DemoRecord::credit1Sprite, credit1Picture, LoadStage::windowReady,
               PictureUse::centred),
    pictureRow(&DemoRecord::credit2Sprite, credit2Picture, LoadStage::windowReady,
               PictureUse::centred),
    pictureRow(&DemoRecord::credit3Sprite, credit3Picture, LoadStage::windowReady,
               PictureUse::centred),
    pictureRow(&DemoRecord::credit4Sprite, credit4Picture, LoadStage::windowReady,
               PictureUse::centred),
    pictureRow(&DemoRecord::crossSprite, crossPicture, LoadStage::windowReady, PictureUse::centred),
    pictureRow(&DemoRecord::wallSprite, wallPicture, LoadStage::windowReady),
    pictureRow(&DemoRecord::loadingSprite, loadingPicture, LoadStage::renderStateSet,
               PictureUse::loadingScreen),
    flipBookRow(&DemoRecord::horaSequence, horaFrames, 0.15f, false),
    flipBookRow(&DemoRecord::retroSequence, retroFrames, 0.15f, false),
    flipBookRow(&DemoRecord::weed1Sequence, weed1Frames, 0.15f, false),
    flipBookRow(&DemoRecord::weed2Sequence, weed2Frames, 0.15f, true),
    flipBookRow(&DemoRecord::weed3Sequence, weed3Frames, 0.15f, false),
    flipBookRow(&DemoRecord::gruntSequence, gruntFrames, 0.1f, false),
    flipBookRow(&DemoRecord::ankan2Sequence, ankan2Frames, 0.1f, false),
    flipBookRow(&DemoRecord::topatisenSequence, topatisenFrames, 0.1f, false),
    flipBookRow(&DemoRecord::morvaSequence, morvaFrames, 0.1f, false),
    flipBookRow(&DemoRecord::pvnSequence, pvnFrames, 0.1f, false),
    pictureRow(&DemoRecord::shopSprite, shopPicture, LoadStage::renderStateSet,
               PictureUse::centred),
    pictureRow(&DemoRecord::dudeSprite, dudePicture, LoadStage::renderStateSet),
    pictureRow(&DemoRecord::blackScreenSprite, blackScreenPicture, LoadStage::renderStateSet,
               PictureUse::overlay),
    pictureRow(&DemoRecord::filterSprite, filterPicture, LoadStage::modelsLoaded,
               PictureUse::overlay),
};

// Start-up loads each part whole before the next: the table's stages never go back.
constexpr bool stagesInOrder() {
    for (std::size_t i = 1; i < std::size(demoPictures); ++i)
        if (demoPictures[i].stage < demoPictures[i - 1].stage)
            return false;
    return true;
}
static_assert(stagesInOrder());
