// FrameSequence: loading, stepping and drawing of the flip-books.
#include "sprites/sprites.h"

#include "driver/demo_state.h"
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
    for (int number = repeatLast ? fileCount : fileCount - 1; number >= 2; --number)
        playList.push_back(files[number - 1]);

    auto** frames = new ImageSprite*[playList.size()];
    std::copy(playList.begin(), playList.end(), frames);
    auto* sequence = new FrameSequence{frames[0], frames, 0.0f, frameTime, 0,
                                       static_cast<int>(playList.size()), 640.0f, 360.0f, 1.0f};
    for (int entry = 0; entry < sequence->count; ++entry)
        frames[entry]->sprite.setPosition(sequence->x, sequence->y);
    return sequence;
}

// The ten flip-books in load order.
struct SequenceFiles {
    FrameSequence* DemoRecord::*field;
    FlipBookFiles files;
    float frameTime;  // s
    bool repeatLast;
};

static const SequenceFiles sequenceFiles[] = {
    {&DemoRecord::horaSequence, horaFrames, 0.15f, false},
    {&DemoRecord::retroSequence, retroFrames, 0.15f, false},
    {&DemoRecord::weed1Sequence, weed1Frames, 0.15f, false},
    {&DemoRecord::weed2Sequence, weed2Frames, 0.15f, true},
    {&DemoRecord::weed3Sequence, weed3Frames, 0.15f, false},
    {&DemoRecord::gruntSequence, gruntFrames, 0.1f, false},
    {&DemoRecord::ankan2Sequence, ankan2Frames, 0.1f, false},
    {&DemoRecord::topatisenSequence, topatisenFrames, 0.1f, false},
    {&DemoRecord::morvaSequence, morvaFrames, 0.1f, false},
    {&DemoRecord::pvnSequence, pvnFrames, 0.1f, false},
};

void loadFrameSequences() {
    for (const SequenceFiles& sequence : sequenceFiles)
        DemoState.*sequence.field =
            loadFrameSequence(sequence.files.baseName, sequence.files.fileCount,
                              sequence.frameTime, sequence.repeatLast);
}

std::vector<std::string> frameSequenceFileNames() {
    std::vector<std::string> names;
    for (const SequenceFiles& sequence : sequenceFiles)
        for (int number = 1; number <= sequence.files.fileCount; ++number)
            names.push_back(flipBookFileName(sequence.files, number));
    return names;
}

void advanceFrameSequence(FrameSequence& sequence) {
    sequence.timer += DemoState.frameDelta;
    if (sequence.timer < sequence.frameTime)
        return;
    sequence.index += 1;
    if (sequence.index >= sequence.count)
        sequence.index = 0;
    sequence.current = sequence.frames[sequence.index];
    sequence.current->sprite.setPosition(sequence.x, sequence.y);
    sequence.timer = 0.0f;
}

void drawFrameSequence(FrameSequence& sequence) {
    sequence.current->sprite.setScale(sequence.scale, sequence.scale);
    drawSprite(*sequence.current);
}
