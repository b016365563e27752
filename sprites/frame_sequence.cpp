// FrameSequence: loading, stepping and drawing of the flip-books.
#include "sprites/sprites.h"

#include "driver/demo_state.h"

#include <vector>

FrameSequence* loadFrameSequence(const std::string& baseName, int fileCount, float frameTime,
                                 bool repeatLast) {
    std::vector<ImageSprite*> files;
    for (int number = 1; number <= fileCount; ++number)
        files.push_back(loadImageSprite(baseName + "-" + std::to_string(number) + ".jpg"));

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

void loadFrameSequences() {
    DemoState.horaSequence = loadFrameSequence("hora", 30, 0.15f, false);
    DemoState.retroSequence = loadFrameSequence("retro", 10, 0.15f, false);
    DemoState.weed1Sequence = loadFrameSequence("weed1", 14, 0.15f, false);
    DemoState.weed2Sequence = loadFrameSequence("weed2", 8, 0.15f, true);
    DemoState.weed3Sequence = loadFrameSequence("weed3", 6, 0.15f, false);
    DemoState.gruntSequence = loadFrameSequence("grunt", 23, 0.1f, false);
    DemoState.ankan2Sequence = loadFrameSequence("ankan2", 19, 0.1f, false);
    DemoState.topatisenSequence = loadFrameSequence("topatisen", 21, 0.1f, false);
    DemoState.morvaSequence = loadFrameSequence("morva", 23, 0.1f, false);
    DemoState.pvnSequence = loadFrameSequence("pvn", 19, 0.1f, false);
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
