// The ten scene routines, one per scene number, called once per frame by the frame driver.
#pragma once

// Each routine takes its time from DemoState.frameDelta, draws into DemoState.window, keeps its
// own state for the whole run (reset only by resetScenes, so each scene plays once per run) and
// moves DemoState.currentScene on when its time is up; the frame in which it does so is still
// drawn.

void sceneOpening();       // 1: shop picture, the model and the logo; fade in from black
void sceneSlideShowOne();  // 2: four flip-books in turn
void sceneLeafSwirl();     // 3: ten copies of a picture circling the centre
void sceneSlideShowTwo();  // 4: four more flip-books in turn
void sceneGreetings();     // 5: greetings scrolling up over a background
void sceneCubeWall();      // 6: a wall of 512 cubes behind zooming pictures; sets the grey clear
void sceneCredits();       // 7: four credits in turn over a flip-book
void sceneWallPan();       // 8: a picture panning to the left
void sceneRetro();         // 9: a flip-book that throbs with the beat
void sceneFinale();        // 10: a flip-book, a fade to black, then the end of the demo

// Puts every scene's own state back to the values it starts from, for a rehearsal that jumps back
// in the timeline. The pictures, flip-books and OpenGL state the scenes changed are the caller's.
void resetScenes();
