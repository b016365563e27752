// Entry point of velkor and velkor-windowed; the two differ only in VELKOR_FULLSCREEN.
#include "driver/end_signals.h"
#include "driver/main_loop.h"
#include "driver/music.h"
#include "driver/options.h"
#include "driver/rehearsal.h"
#include "driver/replay.h"
#include "driver/screen_fit.h"
#include "driver/startup.h"
#include "platform/display.h"
#include "scenes/demo_state.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

#ifndef VELKOR_FULLSCREEN
#error "VELKOR_FULLSCREEN must be set: 1 for fullscreen, 0 for a resizable window"
#endif

#if VELKOR_FULLSCREEN
static constexpr sf::Uint32 windowStyle = sf::Style::Fullscreen;
#else
static constexpr sf::Uint32 windowStyle = sf::Style::Resize | sf::Style::Close;
#endif

int main(int argc, char** argv) {
    // Every line goes out as it is printed, as on a console, also into a file or a pipe: a
    // launcher's log then shows loading as it happens and keeps what came before a kill.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    DemoOptions options;
    const std::string badOption = parseDemoOptions(argc, argv, options);
    if (!badOption.empty()) {
        std::fprintf(stderr, "velkor: %s\n", badOption.c_str());
        return 1;
    }
    if (options.help) {
        std::fputs(demoHelpText().c_str(), stdout);
        return 0;
    }
    FrameLog frameLog;
    const std::string noLog =
        options.frameLogPath.empty() ? "" : openFrameLog(frameLog, options.frameLogPath);
    if (!noLog.empty()) {
        std::fprintf(stderr, "velkor: %s\n", noLog.c_str());
        return 1;
    }
    // Entered after the frame log is open, so that its name is taken from where the program
    // was started, as a user typing it expects.
    const std::string noFolder =
        options.dataFolder.empty() ? "" : enterDataFolder(options.dataFolder);
    if (!noFolder.empty()) {
        std::fprintf(stderr, "velkor: %s\n", noFolder.c_str());
        return 1;
    }
    reportMissingDemoDataAtExit("velkor");
    // The overlay's font is read before anything is printed, so a warning comes first.
    std::unique_ptr<Hud> hud = options.hud ? std::make_unique<Hud>() : nullptr;
    const std::string noFont = hud ? startHud(*hud) : "";
    if (!noFont.empty())
        std::fprintf(stderr, "velkor: %s\n", noFont.c_str());
    std::cout << "starting demo\n";
    if (!holdDisplayConnection()) {
        std::cout.flush();
        std::fprintf(stderr,
                     "velkor: cannot open the display; set DISPLAY to a running X server\n");
        return 1;
    }
    startDecodingPictures();
    // From the window on, a signal ends the demo in order, so that the window goes and a
    // fullscreen window's mode change is undone.
    catchEndSignals();
    sf::RenderWindow window(sf::VideoMode(1280, 720, 32), windowTitle, windowStyle,
                            sf::ContextSettings(24, 8, 0));
    if (windowStyle & sf::Style::Fullscreen)
        fitScreen(window);
    loadDemo(sceneTarget(window), [&window] { presentScreen(window); });
    if (options.rehearse)
        keepStartState();
    if (options.from > 0.0) {
        replayTo(options.from);
        startMusicAt(options.from);
    } else {
        startMusic();
    }
    DemoState.clock.restart();
    const int status = options.rehearse ? runRehearsal(window, frameLog, hud.get())
                                        : runMainLoop(window, frameLog, hud.get());
    endByCaughtSignal();
    return status;
}
