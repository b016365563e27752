// Entry point of velkor and velkor-windowed; the two differ only in VELKOR_WINDOW_STYLE.
#include "driver/demo_state.h"
#include "driver/main_loop.h"
#include "driver/music.h"
#include "driver/startup.h"
#include "platform/display.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdio>
#include <iostream>

#ifndef VELKOR_WINDOW_STYLE
#error "VELKOR_WINDOW_STYLE must be set: 8 for fullscreen, 6 for a resizable window"
#endif

int main() {
    // Every line goes out as it is printed, as on a console, also into a file or a pipe: a
    // launcher's log then shows loading as it happens and keeps what came before a kill.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::cout << "starting demo\n";
    if (!holdDisplayConnection()) {
        std::cout.flush();
        std::fprintf(stderr, "velkor: cannot open the display; set DISPLAY to a running X server\n");
        return 1;
    }
    startDecodingPictures();
    sf::RenderWindow window(sf::VideoMode(1280, 720, 32), windowTitle, VELKOR_WINDOW_STYLE,
                            sf::ContextSettings(24, 8, 0));
    loadDemo(window, [&window] { window.display(); });
    startMusic();
    DemoState.clock.restart();
    return runMainLoop(window);
}
