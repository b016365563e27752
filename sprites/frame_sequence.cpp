// FrameSequence: loading, stepping and drawing of the flip-books.
#include "sprites/sprites.h"

#include "driver/demo_state.h"

#include <vector>

static std::string frameFileName(const std::string& baseName, int number) {
    return baseName + "-" + std::to_string(number) + ".jpg";
}

FrameSequence* loadFrameSequence(const std::string& baseName, int fileCount, float frameTime,
                                 bool repeatLast) {
    std::vector<ImageSprite*> files;
    for (int number = 1; number <= fileCount; ++number)
        files.push_back(loadImageSprite(frameFileName(baseName, number)));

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
    const char* baseName;
    int fileCount;
    float frameTime;  // s
    bool repeatLast;
};

static const SequenceFiles sequenceFiles[] = {
    {&DemoRecord::horaSequence, "hora", 30, 0.15f, false},
    {&DemoRecord::retroSequence, "retro", 10, 0.15f, false},
    {&DemoRecord::weed1Sequence, "weed1", 14, 0.15f, false},
    {&DemoRecord::weed2Sequence, "weed2", 8, 0.15f, true},
    {&DemoRecord::weed3Sequence, "weed3", 6, 0.15f, false},
    {&DemoRecord::gruntSequence, "grunt", 23, 0.1f, false},
    {&DemoRecord::ankan2Sequence, "ankan2", 19, 0.1f, false},
    {&DemoRecord::topatisenSequence, "topatisen", 21, 0.1f, false},
    {&DemoRecord::morvaSequence, "morva", 23, 0.1f, false},
    {&DemoRecord::pvnSequence, "pvn", 19, 0.1f, false},
};

void loadFrameSequences() {
    for (const SequenceFiles& files : sequenceFiles)
        DemoState.*files.field =
            loadFrameSequence(files.baseName, files.fileCount, files.frameTime, files.repeatLast);
}

std::vector<std::string> frameSequenceFileNames() {
    std::vector<std::string> names;
    for (const SequenceFiles& files : sequenceFiles)
        for (int number = 1; number <= files.fileCount; ++number)
            names.push_back(frameFileName(files.baseName, number));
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
