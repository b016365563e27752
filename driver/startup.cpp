// Start-up: progress lines, render state, pictures, flip-books and models, in order; the caller
// starts the music.
#include "driver/startup.h"

#include "driver/demo_pictures.h"
#include "driver/model_loading.h"
#include "driver/render_state.h"
#include "platform/printable_text.h"
#include "scenes/demo_state.h"
#include "sprites/sprites.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

const char* const windowTitle = "Zarnek Crew - Plovik Crew (party edition)";

// The loading picture stays on screen, undisturbed, until the first frame of the demo. The
// pictures loaded as images here and below live on in their sprites' textures, which hold their
// own copy of the pixels, so the images themselves go once the sprites are made.
static ImageSprite* showLoadingScreen(const char* fileName, sf::RenderTarget& target,
                                      const std::function<void()>& present) {
    sf::Image image;
    loadPicture(image, fileName);
    ImageSprite* loading = imageSpriteFromImage(image);
    loading->sprite.setPosition(screenCentre);
    drawSprite(target, *loading);
    present();
    return loading;
}

// The two full-screen overlays print their load result bare, without a name or line end.
static ImageSprite* loadOverlay(const char* fileName) {
    sf::Image image;
    std::cout << loadPicture(image, fileName);
    ImageSprite* overlay = imageSpriteFromImage(image);
    overlay->sprite.setPosition(screenCentre);
    return overlay;
}

static ImageSprite* loadSinglePicture(const DemoPicture& picture, sf::RenderTarget& target,
                                      const std::function<void()>& present) {
    if (picture.use == PictureUse::loadingScreen)
        return showLoadingScreen(picture.fileName, target, present);
    if (picture.use == PictureUse::overlay)
        return loadOverlay(picture.fileName);
    ImageSprite* loaded = loadImageSprite(picture.fileName);
    if (picture.use == PictureUse::centred)
        loaded->sprite.setPosition(screenCentre);
    return loaded;
}

// The pictures and flip-books of one part of start-up, in table order.
static void loadStage(LoadStage stage, sf::RenderTarget& target,
                      const std::function<void()>& present) {
    for (const DemoPicture& picture : demoPictures) {
        if (picture.stage != stage)
            continue;
        if (picture.book)
            DemoState.*picture.book =
                loadFrameSequence(picture.files.baseName, picture.files.fileCount,
                                  picture.frameTime, picture.repeatLast);
        else
            DemoState.*picture.sprite = loadSinglePicture(picture, target, present);
    }
}

// Every picture of start-up, in the order loadDemo loads them.
static std::vector<std::string> startUpPictureFiles() {
    std::vector<std::string> names;
    for (const DemoPicture& picture : demoPictures) {
        if (!picture.book)
            names.push_back(picture.fileName);
        else
            for (int number = 1; number <= picture.files.fileCount; ++number)
                names.push_back(flipBookFileName(picture.files, number));
    }
    return names;
}

// Whether any file that start-up or the music reads is in the working folder.
static bool workingFolderHoldsDemoData() {
    std::vector<std::string> names = startUpPictureFiles();
    for (const char* name : {"zarnek.obj", "velkorfageln.obj", "tramolune.xm"})
        names.push_back(name);
    std::error_code failure;
    for (const std::string& name : names)
        if (std::filesystem::exists(name, failure))
            return true;
    return false;
}

// Built before main and so destroyed only after the exit handler that prints it has run.
static std::string missingDemoDataLine;

static void printMissingDemoDataLine() {
    std::fflush(stdout);
    std::fputs(missingDemoDataLine.c_str(), stderr);
}

void reportMissingDemoDataAtExit(const char* program) {
    if (workingFolderHoldsDemoData())
        return;
    std::error_code failure;
    const std::string folder = std::filesystem::current_path(failure).string();
    missingDemoDataLine = std::string(program) + ": no demo data in " + printableText(folder) +
                          "; run it from build/data or pass --data DIR\n";
    std::atexit(printMissingDemoDataLine);
}

void startDecodingPictures() {
    startPictureDecoding(startUpPictureFiles());
}

void loadDemo(sf::RenderTarget& target, const std::function<void()>& present) {
    loadStage(LoadStage::beforeWindow, target, present);
    std::cout << "created render window\n";
    loadStage(LoadStage::windowReady, target, present);
    DemoState.window = &target;
    setRenderState();
    loadStage(LoadStage::renderStateSet, target, present);
    loadModels();
    loadStage(LoadStage::modelsLoaded, target, present);
    std::cout << "\ngeneric data loaded\n";
}
