// The table of DemoState's pictures and flip-books that start-up, its decoding ahead and the
// rehearsal's start state go through.
#include "driver/demo_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

namespace {

bool sameField(const DemoPicture& a, const DemoPicture& b) {
    return a.sprite ? a.sprite == b.sprite : a.book == b.book;
}

// Every field and every file once: a field listed twice would be loaded twice, the first load
// lost, and its start state kept twice.
TEST(DemoPictures, ListSixteenPicturesAndTenFlipBooksOf173FramesEachOnce) {
    std::set<std::string> pictureFiles, bookFiles;
    int frames = 0;
    for (const DemoPicture& picture : demoPictures) {
        EXPECT_NE(picture.sprite == nullptr, picture.book == nullptr)
            << "a row is a picture or a flip-book";
        EXPECT_EQ(
            std::count_if(std::begin(demoPictures), std::end(demoPictures),
                          [&](const DemoPicture& other) { return sameField(picture, other); }),
            1);
        if (picture.sprite) {
            pictureFiles.insert(picture.fileName);
        } else {
            bookFiles.insert(picture.files.baseName);
            frames += picture.files.fileCount;
            EXPECT_GT(picture.frameTime, 0.0f) << picture.files.baseName;
        }
    }
    EXPECT_EQ(pictureFiles.size(), 16u);
    EXPECT_EQ(bookFiles.size(), 10u);
    EXPECT_EQ(frames, 173);
}

}  // namespace
