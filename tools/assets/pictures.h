// The single pictures of the demo, each drawn into a new canvas at its own size.
#pragma once

#include "tools/assets/canvas.h"

// Cut-outs on a transparent background.
Canvas drawLeafPicture();   // cannabis_leaf.png
Canvas drawDudePicture();   // dude.png
Canvas drawBongPicture();   // bong.png
Canvas drawCrossPicture();  // cross.png

// Text pictures.
Canvas drawLogoPicture();             // logo.png
Canvas drawCreditPicture(int index);  // cred_1.png to cred_4.png, index 0 to 3
Canvas drawGreetingsPicture();        // greets.png
Canvas drawLoadingPicture();          // loading.png

// Screens and backdrops.
Canvas drawWeedBackground();  // weed-bg.jpg
Canvas drawWallPicture();     // wall.jpg
Canvas drawShopPicture();     // shoppen.png
Canvas drawBlackScreen();     // blackscreen.png
Canvas drawFilterPicture();   // filter.png
