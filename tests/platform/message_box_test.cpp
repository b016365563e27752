// The message box: caption and text as one escaped line on standard error.
#include "platform/message_box.h"

#include <gtest/gtest.h>

TEST(MessageBox, WritesCaptionAndTextAsOneLineOnStandardError) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The first argument follows the colon and the second precedes it; the first's trailing space
    // survives, and one newline ends the line.
    showMessageBox("TGA file be type 2 or type 10 ", "models/hull.tga");
    // Standard output is captured as well, to show that none of the box reaches it.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "models/hull.tga: TGA file be type 2 or type 10 \n");
}

TEST(MessageBox, EscapesControlBytesInCaptionAndText) {
    testing::internal::CaptureStderr();
    // Each argument is escaped, and two calls give two lines in call order.
    showMessageBox("Could not open texture file", "hull\x1b[2J.tga");
    showMessageBox("Nu am putut incarca o textura \x1b]0;x\x07!", "ERROR");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "hull\\x1b[2J.tga: Could not open texture file\n"
              "ERROR: Nu am putut incarca o textura \\x1b]0;x\\x07!\n");
}
