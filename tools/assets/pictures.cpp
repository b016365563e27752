// makePictures: writes the sixteen single pictures of the demo.
#include "tools/assets/pictures.h"
#include "sprites/picture_names.h"
#include "tools/assets/assets.h"
#include "tools/assets/parallel.h"
#include "tools/assets/picture_files.h"

#include <iterator>

namespace {

// Writes the demo's single pictures from a table that pairs each file name with a drawing
// function. makePictures hands the table's indices to runJobs, which may run two entries at once,
// so each draw builds its own canvas. The result is true only when every picture was written. The
// credit entries wrap drawCreditPicture in captureless lambdas so they fit the plain function
// pointer.
struct PictureMaker {
    const char* name;
    Canvas (*draw)();
};

const PictureMaker pictureMakers[] = {
    {leafPicture, drawLeafPicture},
    {greetsPicture, drawGreetingsPicture},
    {weedBackgroundPicture, drawWeedBackground},
    {logoPicture, drawLogoPicture},
    {bongPicture, drawBongPicture},
    {credit1Picture, [] { return drawCreditPicture(0); }},
    {credit2Picture, [] { return drawCreditPicture(1); }},
    {credit3Picture, [] { return drawCreditPicture(2); }},
    {credit4Picture, [] { return drawCreditPicture(3); }},
    {crossPicture, drawCrossPicture},
    {wallPicture, drawWallPicture},
    {loadingPicture, drawLoadingPicture},
    {shopPicture, drawShopPicture},
    {dudePicture, drawDudePicture},
    {blackScreenPicture, drawBlackScreen},
    {filterPicture, drawFilterPicture},
};

}  // namespace

bool makePictures(const std::string& folder) {
    return runJobs(std::size(pictureMakers), [&](int index) {
        const PictureMaker& maker = pictureMakers[index];
        return writePicture(maker.draw(), folder, maker.name);
    });
}
