// The fixed-function OpenGL state every scene starts from.
#pragma once

// Sets viewport, projection, lighting, material and fog once, in start-up order.
void setRenderState();
