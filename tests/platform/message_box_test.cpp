#include "platform/message_box.h"

#include <gtest/gtest.h>

TEST(MessageBox, WritesCaptionAndTextAsOneLineOnStandardError) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    showMessageBox("TGA file be type 2 or type 10 ", "models/hull.tga");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "models/hull.tga: TGA file be type 2 or type 10 \n");
}
