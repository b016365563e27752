// Flip-books: loading their files, playing forward and back, missing frames, drawing.
#include "sprites/sprites.h"

#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"

#include <filesystem>
#include <vector>

namespace {

// Runs in a folder holding "seq-1.jpg" .. "seq-N.jpg", each file k being k pixels wide, so that
// a frame's width tells which file it shows.
class FrameSequenceTest : public GlWindowTest {
protected:
    // The loader takes bare names such as "seq-1.jpg", so each test works inside the temporary
    // folder; the old folder is saved first so that TearDown can return to it before the base
    // class tears down the window.
    void SetUp() override {
        GlWindowTest::SetUp();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
    }
    void TearDown() override {
        std::filesystem::current_path(previous);
        GlWindowTest::TearDown();
    }

    // Writes files 1 to `files`, skipping number `missing` (the default 0 matches no file, since
    // numbering starts at 1), each white, 2 pixels high and as wide as its number; the loader's
    // progress lines are kept in `progress`.
    FrameSequence* load(int files, bool repeatLast, int missing = 0) {
        for (int number = 1; number <= files; ++number) {
            if (number == missing)
                continue;
            sf::Image image;
            image.create(static_cast<unsigned>(number), 2, sf::Color::White);
            image.saveToFile("seq-" + std::to_string(number) + ".jpg");
        }
        testing::internal::CaptureStdout();
        FrameSequence* sequence = loadFrameSequence("seq", files, 0.15f, repeatLast);
        progress = testing::internal::GetCapturedStdout();
        return sequence;
    }

    // A file that failed to load leaves an empty texture, so this gives 0 for it.
    static int fileShown(const FrameSequence& sequence) {
        return static_cast<int>(sequence.current->texture.getSize().x);
    }

    // Advances `steps` times at `delta` and lists the file shown after each advance.
    static std::vector<int> play(FrameSequence& sequence, float delta, int steps) {
        std::vector<int> shown;
        for (int step = 0; step < steps; ++step) {
            advanceFrameSequence(sequence, delta);
            shown.push_back(fileShown(sequence));
        }
        return shown;
    }

    TempFolder folder;
    std::filesystem::path previous;
    std::string progress;
};

TEST_F(FrameSequenceTest, LoadsEachFileOnceAndPlaysForwardAndBack) {
    FrameSequence* sequence = load(4, false);
    EXPECT_EQ(progress, "seq-1.jpg = 1\nseq-2.jpg = 1\nseq-3.jpg = 1\nseq-4.jpg = 1\n");
    // Four files play 1, 2, 3, 4, 3, 2: six entries, where entries 2 and 4 share the one frame of
    // file 3.
    EXPECT_EQ(sequence->count, 6);
    EXPECT_EQ(sequence->index, 0);
    EXPECT_EQ(sequence->timer, 0.0f);
    EXPECT_EQ(sequence->frameTime, 0.15f);
    EXPECT_EQ(sequence->scale, 1.0f);
    EXPECT_EQ(sequence->frames[2], sequence->frames[4]);
    for (int entry = 0; entry < sequence->count; ++entry)
        EXPECT_EQ(sequence->frames[entry]->sprite.getPosition(), sf::Vector2f(640, 360));
    // One step per advance with a long frame: 2, 3, 4, 3, 2, then back to entry 0 (file 1).
    EXPECT_EQ(play(*sequence, 1.0f, 7), (std::vector<int>{2, 3, 4, 3, 2, 1, 2}));
}

TEST_F(FrameSequenceTest, RepeatedLastFileShowsTwiceInARow) {
    FrameSequence* sequence = load(8, true);
    // With the last file repeated, eight files give 1 to 8 forward and 8 to 2 back, 8 + 7 = 15
    // entries, so fifteen advances come back to file 1.
    EXPECT_EQ(sequence->count, 15);
    EXPECT_EQ(play(*sequence, 1.0f, 15),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(FrameSequenceTest, ShortFramesChangeOnEveryTenthAdvanceDroppingTheOvershoot) {
    FrameSequence* sequence = load(3, false);
    // At 0.016 s per advance the 0.15 s frame is passed on the tenth advance (9 × 0.016 = 0.144,
    // 10 × 0.016 = 0.16), so changes come at advances 10 and 20; the timer restarts at zero
    // instead of keeping the 0.01 s over, which the zero after the twentieth shows.
    const std::vector<int> shown = play(*sequence, 0.016f, 20);
    for (int step = 0; step < 20; ++step)
        EXPECT_EQ(shown[step], step < 9 ? 1 : step < 19 ? 2 : 3) << "advance " << step + 1;
    EXPECT_EQ(sequence->timer, 0.0f);
}

TEST_F(FrameSequenceTest, MissingFrameLeavesAnEmptySpriteThatStillPlays) {
    FrameSequence* sequence = load(3, false, 2);
    EXPECT_EQ(progress, "seq-1.jpg = 1\nseq-2.jpg = 0\nseq-3.jpg = 1\n");
    // The entries are 1, 2, 3, 2, so the empty file 2 shows width 0 on the first and third
    // advance.
    EXPECT_EQ(play(*sequence, 1.0f, 4), (std::vector<int>{0, 3, 0, 1}));
}

TEST_F(FrameSequenceTest, DrawingSetsTheScaleAndDoesNotAdvance) {
    FrameSequence* sequence = load(2, false);
    sequence->scale = 1.25f;
    // Drawing twice still leaves entry 0 in place, because only advancing moves the index.
    drawFrameSequence(window, *sequence);
    drawFrameSequence(window, *sequence);
    EXPECT_EQ(sequence->current->sprite.getScale(), sf::Vector2f(1.25f, 1.25f));
    EXPECT_EQ(sequence->index, 0);
}

}  // namespace
