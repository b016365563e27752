// makeFlipBooks: writes the numbered JPEG frames of the ten flip-books, one effect per book.
#include "sprites/picture_names.h"
#include "tools/assets/assets.h"
#include "tools/assets/effects.h"
#include "tools/assets/palette.h"
#include "tools/assets/parallel.h"
#include "tools/assets/picture_files.h"

#include <vector>

namespace {

struct FlipBook {
    FlipBookFiles files;
    int width, height;  // the frames are shown centred at this size on the 1280 x 720 screen
    void (*draw)(Canvas& frame, float phase);
};

const FlipBook flipBookMakers[] = {
    {horaFrames, 480, 360, drawTunnel},    {retroFrames, 400, 300, drawCopperBars},
    {weed1Frames, 480, 360, drawRotozoom}, {weed2Frames, 512, 384, drawPlasma},
    {weed3Frames, 400, 300, drawFire},     {gruntFrames, 480, 360, drawMetaballs},
    {ankan2Frames, 320, 400, drawTwister}, {topatisenFrames, 512, 320, drawLandscape},
    {morvaFrames, 480, 360, drawMoire},    {pvnFrames, 512, 384, drawStarfield},
};

struct FrameJob {
    const FlipBook* book;
    int number;  // 1 to book->files.fileCount
};

bool writeFrame(const FrameJob& job, const std::string& folder) {
    const FlipBook& book = *job.book;
    Canvas frame = makeCanvas(book.width, book.height, palette::black);
    // Files 1 and N are the two ends of the back-and-forth play.
    book.draw(frame, (job.number - 1) / static_cast<float>(book.files.fileCount - 1));
    return writePicture(frame, folder, flipBookFileName(book.files, job.number));
}

}  // namespace

bool makeFlipBooks(const std::string& folder) {
    std::vector<FrameJob> jobs;
    for (const FlipBook& book : flipBookMakers)
        for (int number = 1; number <= book.files.fileCount; ++number)
            jobs.push_back({&book, number});
    return runJobs(static_cast<int>(jobs.size()),
                   [&](int index) { return writeFrame(jobs[index], folder); });
}
