// makeFlipBooks: writes the numbered JPEG frames of the ten flip-books, one effect per book.
#include "tools/assets/assets.h"
#include "tools/assets/effects.h"
#include "tools/assets/palette.h"
#include "tools/assets/parallel.h"
#include "tools/assets/picture_files.h"

#include <vector>

namespace {

struct FlipBook {
    const char* base;
    int frames;
    int width, height;  // the frames are shown centred at this size on the 1280 x 720 screen
    void (*draw)(Canvas& frame, float phase);
};

const FlipBook flipBooks[] = {
    {"hora", 30, 480, 360, drawTunnel},    {"retro", 10, 400, 300, drawCopperBars},
    {"weed1", 14, 480, 360, drawRotozoom}, {"weed2", 8, 512, 384, drawPlasma},
    {"weed3", 6, 400, 300, drawFire},      {"grunt", 23, 480, 360, drawMetaballs},
    {"ankan2", 19, 320, 400, drawTwister}, {"topatisen", 21, 512, 320, drawLandscape},
    {"morva", 23, 480, 360, drawMoire},    {"pvn", 19, 512, 384, drawStarfield},
};

struct FrameJob {
    const FlipBook* book;
    int number;  // 1 to book->frames
};

bool writeFrame(const FrameJob& job, const std::string& folder) {
    const FlipBook& book = *job.book;
    Canvas frame = makeCanvas(book.width, book.height, palette::black);
    // Files 1 and N are the two ends of the back-and-forth play.
    book.draw(frame, (job.number - 1) / static_cast<float>(book.frames - 1));
    const std::string name = std::string(book.base) + "-" + std::to_string(job.number) + ".jpg";
    return writePicture(frame, folder, name);
}

}  // namespace

bool makeFlipBooks(const std::string& folder) {
    std::vector<FrameJob> jobs;
    for (const FlipBook& book : flipBooks)
        for (int number = 1; number <= book.frames; ++number) jobs.push_back({&book, number});
    return runJobs(static_cast<int>(jobs.size()),
                   [&](int index) { return writeFrame(jobs[index], folder); });
}
