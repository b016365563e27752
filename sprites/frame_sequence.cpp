// FrameSequence: loading, stepping and drawing of the flip-books.
#include "sprites/sprites.h"

#include "sprites/picture_names.h"

#include <vector>

FrameSequence* loadFrameSequence(const std::string& baseName, int fileCount, float frameTime,
                                 bool repeatLast) {
    const FlipBookFiles book{baseName.c_str(), fileCount};
    std::vector<ImageSprite*> files;
    for (int number = 1; number <= fileCount; ++number)
        files.push_back(loadImageSprite(flipBookFileName(book, number)));

    // Forward 1..N, then back N-1..2 (or N..2), so that each end shows once per cycle.
    std::vector<ImageSprite*> playList(files);
    // With N = 4 this plays 1,2,3,4,3,2 (count 6); with repeatLast it plays 1,2,3,4,4,3,2 (count
    // 7).
    for (int number = repeatLast ? fileCount : fileCount - 1; number >= 2; --number)
        playList.push_back(files[number - 1]);

    auto** frames = new ImageSprite*[playList.size()];
    std::copy(playList.begin(), playList.end(), frames);
    const int count = static_cast<int>(playList.size());
    // Starts on the first entry with a zero timer, centred on the screen at scale 1.
    auto* sequence = new FrameSequence{frames[0], frames,         0.0f,           frameTime, 0,
                                       count,     screenCentre.x, screenCentre.y, 1.0f};
    // A file repeated in the list is one ImageSprite, so it is set to the same centre once per
    // entry.
    for (int entry = 0; entry < sequence->count; ++entry)
        frames[entry]->sprite.setPosition(sequence->x, sequence->y);
    return sequence;
}

void advanceFrameSequence(FrameSequence& sequence, float timeStep) {
    sequence.timer += timeStep;
    // At most one step per call: the timer restarts at zero, so with frameTime 0.1 a 0.25 s step
    // advances one frame and drops the rest.
    if (sequence.timer < sequence.frameTime)
        return;
    sequence.index += 1;
    if (sequence.index >= sequence.count)
        sequence.index = 0;
    sequence.current = sequence.frames[sequence.index];
    sequence.current->sprite.setPosition(sequence.x, sequence.y);
    sequence.timer = 0.0f;
}

void drawFrameSequence(sf::RenderTarget& target, FrameSequence& sequence) {
    // The scale is applied at draw time, so a change to sequence.scale shows on the next draw
    // without a step.
    sequence.current->sprite.setScale(sequence.scale, sequence.scale);
    drawSprite(target, *sequence.current);
}
