// makePictures: writes the sixteen single pictures of the demo.
#include "tools/assets/pictures.h"
#include "tools/assets/assets.h"
#include "tools/assets/parallel.h"
#include "tools/assets/picture_files.h"

#include <iterator>

namespace {

struct PictureMaker {
    const char* name;
    Canvas (*draw)();
};

const PictureMaker pictureMakers[] = {
    {"cannabis_leaf.png", drawLeafPicture},
    {"greets.png", drawGreetingsPicture},
    {"weed-bg.jpg", drawWeedBackground},
    {"logo.png", drawLogoPicture},
    {"bong.png", drawBongPicture},
    {"cred_1.png", [] { return drawCreditPicture(0); }},
    {"cred_2.png", [] { return drawCreditPicture(1); }},
    {"cred_3.png", [] { return drawCreditPicture(2); }},
    {"cred_4.png", [] { return drawCreditPicture(3); }},
    {"cross.png", drawCrossPicture},
    {"wall.jpg", drawWallPicture},
    {"loading.png", drawLoadingPicture},
    {"shoppen.png", drawShopPicture},
    {"dude.png", drawDudePicture},
    {"blackscreen.png", drawBlackScreen},
    {"filter.png", drawFilterPicture},
};

}  // namespace

bool makePictures(const std::string& folder) {
    return runJobs(std::size(pictureMakers), [&](int index) {
        const PictureMaker& maker = pictureMakers[index];
        return writePicture(maker.draw(), folder, maker.name);
    });
}
