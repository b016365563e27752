// Start-up: the window's render state and every asset, loaded in a fixed order.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>

extern const char* const windowTitle;

// Starts decoding every picture of start-up on a second thread, in load order, so that loadDemo
// finds them decoded; call it before making the window, whose creation it then overlaps. Without
// it loadDemo decodes each picture itself. Prints nothing.
void startDecodingPictures();

// When the working folder holds none of the files the demo reads, arranges for one line on
// standard error as the program ends, whatever ends it: "PROGRAM: no demo data in FOLDER; run it
// from build/data or pass --data DIR", FOLDER absolute. It comes after the loading's own messages
// (a missing model ends the program from inside its reader), as the last line. Call it once the
// data folder has been entered.
void reportMissingDemoDataAtExit(const char* program);

// Runs start-up from the first picture to "generic data loaded", on `target`, whose OpenGL
// context is active; `present` shows the loading screen. Ends the program with status 1 when a
// model or material file cannot be read. The caller starts the music and the clock.
void loadDemo(sf::RenderTarget& target, const std::function<void()>& present);
