// The asset maker's pictures and flip-book frames: names, sizes, the properties the scenes rely
// on, the memory they take once decoded, and the same bytes on every run.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include <filesystem>
#include <map>
#include <string>

namespace {

const std::string maker = VELKOR_BINARY_DIR "/tools/assets/velkor-assets";

struct PictureSize {
    const char* name;
    unsigned width, height;
};

const PictureSize pictures[] = {
    {"cannabis_leaf.png", 256, 256}, {"greets.png", 600, 2600}, {"weed-bg.jpg", 1280, 720},
    {"logo.png", 1024, 352},         {"bong.png", 224, 384},    {"cred_1.png", 640, 320},
    {"cred_2.png", 640, 320},        {"cred_3.png", 640, 320},  {"cred_4.png", 640, 320},
    {"cross.png", 256, 256},         {"wall.jpg", 3840, 720},   {"loading.png", 512, 160},
    {"shoppen.png", 720, 720},       {"dude.png", 256, 256},    {"blackscreen.png", 1280, 720},
    {"filter.png", 1280, 720},
};

struct FlipBookSize {
    const char* base;
    int frames;
    unsigned width, height;
};

const FlipBookSize flipBooks[] = {
    {"hora", 30, 480, 360},   {"retro", 10, 400, 300},     {"weed1", 14, 480, 360},
    {"weed2", 8, 512, 384},   {"weed3", 6, 400, 300},      {"grunt", 23, 480, 360},
    {"ankan2", 19, 320, 400}, {"topatisen", 21, 512, 320}, {"morva", 23, 480, 360},
    {"pvn", 19, 512, 384},
};

std::string frameName(const FlipBookSize& book, int number) {
    return std::string(book.base) + "-" + std::to_string(number) + ".jpg";
}

// Runs the maker into `folder`/data and returns that folder.
std::string makeAssets(const TempFolder& folder) {
    const ProgramResult result = runProgram("'" + maker + "' data", folder.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    return folder.file("data");
}

sf::Image loadPicture(const std::string& folder, const std::string& name) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(folder + "/" + name)) << name;
    return image;
}

// Share of the picture's pixels whose alpha lies in [low, high].
double alphaShare(const sf::Image& image, int low, int high) {
    const sf::Uint8* pixels = image.getPixelsPtr();
    const size_t count = static_cast<size_t>(image.getSize().x) * image.getSize().y;
    size_t inside = 0;
    for (size_t i = 0; i < count; ++i)
        inside += pixels[i * 4 + 3] >= low && pixels[i * 4 + 3] <= high;
    return count ? static_cast<double>(inside) / count : 0;
}

// The build runs the maker into its data folder; these tests read what it wrote there.
class AssetMakerTest : public ::testing::Test {
protected:
    const std::string data = VELKOR_DATA_DIR;
};

TEST_F(AssetMakerTest, WritesEveryPictureAndFrameAtItsSizeWithinTheMemoryBudget) {
    double decodedBytes = 0;
    for (const PictureSize& picture : pictures) {
        const sf::Image image = loadPicture(data, picture.name);
        EXPECT_EQ(image.getSize(), sf::Vector2u(picture.width, picture.height)) << picture.name;
        decodedBytes += 4.0 * image.getSize().x * image.getSize().y;
    }
    for (const FlipBookSize& book : flipBooks) {
        for (int number = 1; number <= book.frames; ++number) {
            const sf::Image frame = loadPicture(data, frameName(book, number));
            EXPECT_EQ(frame.getSize(), sf::Vector2u(book.width, book.height))
                << frameName(book, number);
            decodedBytes += 4.0 * frame.getSize().x * frame.getSize().y;
        }
        EXPECT_FALSE(std::filesystem::exists(data + "/" + frameName(book, book.frames + 1)));
        EXPECT_FALSE(std::filesystem::exists(data + "/" + frameName(book, 0)));
    }
    EXPECT_LT(decodedBytes, 250e6);
}

TEST_F(AssetMakerTest, PicturesFitHowTheScenesShowThem) {
    // The wall pans 331.33 px/s for 7.328 s from x 0 and must keep covering the 1280 px screen.
    const sf::Image wall = loadPicture(data, "wall.jpg");
    EXPECT_GE(wall.getSize().x, 1280 + 331.34 * 7.328);
    EXPECT_GE(wall.getSize().y, 720u);
    // The greetings turn about (300, 0) and rise 150 px/s for 14.656 s from y 360, and still reach
    // the bottom of the screen at the end.
    const sf::Image greets = loadPicture(data, "greets.png");
    EXPECT_EQ(greets.getSize().x, 600u);
    EXPECT_GE(greets.getSize().y, 150 * 14.656 - 360 + 720);
    // Flip-book frames are shown centred at natural size; retro swells to 1.25 on the beat.
    for (const FlipBookSize& book : flipBooks) {
        const double swell = std::string(book.base) == "retro" ? 1.25 : 1.0;
        EXPECT_LE(book.width * swell, 1280) << book.base;
        EXPECT_LE(book.height * swell, 720) << book.base;
    }
}

TEST_F(AssetMakerTest, BlackScreenIsOpaqueBlackAndFilterMostlyTransparent) {
    const sf::Image black = loadPicture(data, "blackscreen.png");
    EXPECT_EQ(alphaShare(black, 255, 255), 1.0);
    const sf::Uint8* pixels = black.getPixelsPtr();
    for (size_t i = 0; i < static_cast<size_t>(1280) * 720; ++i)
        ASSERT_EQ(pixels[i * 4] | pixels[i * 4 + 1] | pixels[i * 4 + 2], 0) << "pixel " << i;

    const sf::Image filter = loadPicture(data, "filter.png");
    EXPECT_LT(filter.getPixel(640, 360).a, 48);
    EXPECT_GT(alphaShare(filter, 0, 64), 0.6);  // most of the screen shows through
    EXPECT_GT(filter.getPixel(0, 0).a, 128);    // the corners are darkened
}

TEST_F(AssetMakerTest, CutOutsHaveTransparentSurroundsAndOpaqueBodies) {
    for (const char* name :
         {"cannabis_leaf.png", "dude.png", "bong.png", "cross.png", "logo.png", "cred_1.png",
          "cred_2.png", "cred_3.png", "cred_4.png", "greets.png", "shoppen.png"}) {
        const sf::Image image = loadPicture(data, name);
        EXPECT_EQ(image.getPixel(0, 0).a, 0) << name;
        EXPECT_GT(alphaShare(image, 0, 0), 0.2) << name;
        EXPECT_GT(alphaShare(image, 255, 255), 0.05) << name;
        EXPECT_GT(alphaShare(image, 1, 254), 0.0) << name << " has soft edges";
    }
}

TEST_F(AssetMakerTest, FlipBookFramesMoveFromOneToTheNext) {
    for (const FlipBookSize& book : flipBooks) {
        const std::string first = readFile(data + "/" + frameName(book, 1));
        const std::string second = readFile(data + "/" + frameName(book, 2));
        EXPECT_NE(first, second) << book.base;
    }
}

TEST(AssetMaker, TwoRunsWriteTheSameBytesAndPrintNothing) {
    TempFolder once, again;
    const std::string first = makeAssets(once), second = makeAssets(again);
    std::map<std::string, std::string> firstFiles;
    for (const auto& entry : std::filesystem::directory_iterator(first))
        firstFiles[entry.path().filename().string()] = readFile(entry.path().string());
    size_t compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(second)) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(firstFiles.count(name)) << name;
        EXPECT_TRUE(firstFiles[name] == readFile(entry.path().string())) << name;
        ++compared;
    }
    EXPECT_EQ(compared, firstFiles.size());
}

// The menu icon, drawn from the leaf picture in the data folder: the same bytes on every run, at
// each size a square with round (transparent) corners and the leaf's green in the middle.
TEST(AssetMaker, IconsAreTheLeafOnATileAtEverySizeTheSameBytesEachRun) {
    TempFolder once, again;
    for (const TempFolder* folder : {&once, &again}) {
        const ProgramResult result = runProgram(
            "'" + maker + "' --icons " VELKOR_DATA_DIR " icons", folder->path.string());
        EXPECT_EQ(result.status, 0) << result.err;
    }
    for (unsigned size : {48u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        const std::string name = "icons/" + side + "x" + side + "/apps/velkor.png";
        SCOPED_TRACE(name);
        EXPECT_TRUE(readFile(once.file(name)) == readFile(again.file(name)));
        const sf::Image icon = loadPicture(once.path.string(), name);
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size));
        EXPECT_EQ(icon.getPixel(0, 0).a, 0);
        const sf::Color middle = icon.getPixel(size / 2, size / 2);
        EXPECT_EQ(middle.a, 255);
        EXPECT_GT(middle.g, middle.r);
        EXPECT_GT(middle.g, middle.b);
    }
}

TEST(AssetMaker, IconsNeedTheLeafPicture) {
    TempFolder folder;
    const ProgramResult result =
        runProgram("'" + maker + "' --icons . icons", folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("cannabis_leaf.png"), std::string::npos) << result.err;
}

}  // namespace
