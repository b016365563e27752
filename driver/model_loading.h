// Reading and preparing the demo's two models at start-up.
#pragma once

// Reads "zarnek.obj" and "velkorfageln.obj" into DemoState, ready to draw.
void loadModels();
