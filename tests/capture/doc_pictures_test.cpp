// The README's pictures in docs/ match a fresh render of the demo as it is now; when they do
// not, scripts/doc-pictures renders them again.
#include "tests/capture/capture_program.h"
#include "tests/support/image_difference.h"
#include "tests/support/temp_folder.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

namespace {

// Pixels further apart than this in a channel differ; closer ones are rounding between
// renderer versions, not a changed scene.
constexpr int channelTolerance = 8;

TEST(DocPictures, TheContactSheetMatchesAFreshRender) {
    TempFolder output;
    const ProgramResult result = runCapture(
        "--contact-sheet '" + output.file("contact-sheet.png") + "'", "LIBGL_ALWAYS_SOFTWARE=1",
        1700.0);
    ASSERT_EQ(result.status, 0) << result.err;
    sf::Image fresh, shipped;
    ASSERT_TRUE(fresh.loadFromFile(output.file("contact-sheet.png")));
    ASSERT_TRUE(shipped.loadFromFile(std::string(VELKOR_SOURCE_DIR) + "/docs/contact-sheet.png"));
    ASSERT_EQ(fresh.getSize(), shipped.getSize());
    EXPECT_EQ(pixelsThatDiffer(fresh, shipped, channelTolerance), 0)
        << "docs/contact-sheet.png is stale: scripts/doc-pictures renders it again";
}

}  // namespace
