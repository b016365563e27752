// The live loop of --rehearse: pause, step, and jumps through the timeline by its replay.
#pragma once

#include "driver/frame_log.h"
#include "driver/hud.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

// The length of the bar that Page Up and Page Down jump by, as the help gives it: "1.832 s".
std::string barLengthText();

// Remembers what the scenes change outside their own state (every picture's sprite, every
// flip-book), as start-up leaves it, so that a jump back can start the timeline over. Call it
// once, after loading and before the first frame.
void keepStartState();

// Runs the demo live as the main loop does, with the keys: Space pauses and resumes (the music
// with it; the last frame stays, events are still taken, Escape and a caught SIGINT or SIGTERM
// still end), Right steps one frame of 1/60 s while paused, Page Up / Page Down go back /
// forward one bar (barSeconds), Home goes back to the start. A jump replays the timeline from
// the start to its frame, draws that frame and prints "at SECONDS scene N" on standard output.
// Releases the music and closes the window at the end; returns the exit status as runMainLoop
// does.
int runRehearsal(sf::RenderWindow& window, FrameLog& frameLog, Hud* hud);
