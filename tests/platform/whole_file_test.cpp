// Whole files mapped into memory: regular files, empty ones, and what is refused.
#include "platform/whole_file.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

static std::string bytesOf(const WholeFile& file) { return std::string(file.bytes, file.size); }

// An empty result still lets a scanner read one byte at `bytes`.
static void expectEmpty(const WholeFile& file, const std::string& what) {
    ASSERT_NE(file.bytes, nullptr) << what;
    EXPECT_EQ(file.size, 0u) << what;
    EXPECT_EQ(file.bytes[0], '\0') << what;
}

TEST(WholeFile, MapsEveryByteOfARegularFileAndReleasesItToEmpty) {
    TempFolder folder;
    const std::string content("line one\n\0\xff" "end", 14);
    WholeFile file;
    ASSERT_TRUE(mapWholeFile(folder.write("model.obj", content).c_str(), &file));
    EXPECT_EQ(bytesOf(file), content);
    releaseWholeFile(&file);
    expectEmpty(file, "released");
}

TEST(WholeFile, AnEmptyFileIsReadAsNoBytes) {
    TempFolder folder;
    WholeFile file;
    ASSERT_TRUE(mapWholeFile(folder.write("empty.mtl", "").c_str(), &file));
    expectEmpty(file, "empty file");
    releaseWholeFile(&file);
}

TEST(WholeFile, RefusesWhatIsNoReadableRegularFile) {
    TempFolder folder;
    const std::string cases[] = {folder.file("missing.obj"), folder.path.string(), "/dev/zero"};
    for (const std::string& path : cases) {
        WholeFile file = {"stale", 5};
        EXPECT_FALSE(mapWholeFile(path.c_str(), &file)) << path;
        expectEmpty(file, path);
    }
}

// A file larger than the address space: no mapping can hold it, and no shortened size may be
// taken for the whole.
TEST(WholeFile, RefusesAFileTooLargeToHold) {
    const int descriptor = memfd_create("huge", 0);
    ASSERT_GE(descriptor, 0);
    const off_t size = (off_t(1) << 50) + 5;
    ASSERT_EQ(ftruncate(descriptor, size), 0);
    WholeFile file;
    EXPECT_FALSE(mapOpenFile(descriptor, &file));
    expectEmpty(file, "open file");
    const std::string path = "/proc/self/fd/" + std::to_string(descriptor);
    EXPECT_FALSE(mapWholeFile(path.c_str(), &file));
    expectEmpty(file, path);
    close(descriptor);
}

TEST(WholeFile, AnOpenFileIsMappedWholeWhateverItsReadPosition) {
    TempFolder folder;
    std::FILE* open = std::fopen(folder.write("picture.tga", "0123456789").c_str(), "rb");
    ASSERT_NE(open, nullptr);
    char skipped[4];
    ASSERT_EQ(std::fread(skipped, 1, 4, open), 4u);
    WholeFile file;
    ASSERT_TRUE(mapOpenFile(fileno(open), &file));
    EXPECT_EQ(bytesOf(file), "0123456789");
    releaseWholeFile(&file);
    std::fclose(open);
}
