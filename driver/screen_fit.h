// Fullscreen on a screen that does not take the demo's 1280x720: the frame is drawn off-screen
// at 1280x720 and scaled onto the window.
#pragma once

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

// Makes `window` the one whose frames are fitted: when it is not 1280x720 (the mode switch was
// refused, or the window manager gave another size), a 1280x720 off-screen frame is made for the
// scenes, kept until the next call or `endScreenFit`. Call it with the window's context active, before start-up;
// a frame made for an earlier window goes. A window never passed here (velkor-windowed) is
// always drawn into directly.
void fitScreen(sf::RenderWindow& window);

// The target the scenes draw into for `window`: the off-screen frame, or the window itself.
sf::RenderTarget& sceneTarget(sf::RenderWindow& window);

// After the events: a fitted window that now has another size gets its off-screen frame, and the
// scenes keep their 1280x720 viewport, whatever size the window was given.
void followWindowSize(sf::RenderWindow& window);

// Shows the frame the scenes drew: with an off-screen frame, scales it onto the window first,
// its aspect kept, centred, black around; then swaps the window's buffers. The scenes' target
// is active again after, with the OpenGL state they left.
void presentScreen(sf::RenderWindow& window);

// Releases the off-screen frame; called before the window closes, since the graphics driver
// frees the frame's memory only while the window's context is there.
void endScreenFit();
