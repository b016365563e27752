// The names of the pictures the demo reads: the demo loads them by these names (in the order of
// driver/demo_pictures.h), the asset maker writes them under them, and the fault tests break them
// one at a time.
#pragma once

#include <string>

// A flip-book's files are "BASE-1.jpg" to "BASE-COUNT.jpg".
struct FlipBookFiles {
    const char* baseName;
    int fileCount;
};

inline std::string flipBookFileName(const FlipBookFiles& book, int number) {
    return std::string(book.baseName) + "-" + std::to_string(number) + ".jpg";
}

inline constexpr FlipBookFiles horaFrames{"hora", 30};
inline constexpr FlipBookFiles retroFrames{"retro", 10};
inline constexpr FlipBookFiles weed1Frames{"weed1", 14};
inline constexpr FlipBookFiles weed2Frames{"weed2", 8};
inline constexpr FlipBookFiles weed3Frames{"weed3", 6};
inline constexpr FlipBookFiles gruntFrames{"grunt", 23};
inline constexpr FlipBookFiles ankan2Frames{"ankan2", 19};
inline constexpr FlipBookFiles topatisenFrames{"topatisen", 21};
inline constexpr FlipBookFiles morvaFrames{"morva", 23};
inline constexpr FlipBookFiles pvnFrames{"pvn", 19};

inline constexpr char leafPicture[] = "cannabis_leaf.png";
inline constexpr char greetsPicture[] = "greets.png";
inline constexpr char weedBackgroundPicture[] = "weed-bg.jpg";
inline constexpr char logoPicture[] = "logo.png";
inline constexpr char bongPicture[] = "bong.png";
inline constexpr char credit1Picture[] = "cred_1.png";
inline constexpr char credit2Picture[] = "cred_2.png";
inline constexpr char credit3Picture[] = "cred_3.png";
inline constexpr char credit4Picture[] = "cred_4.png";
inline constexpr char crossPicture[] = "cross.png";
inline constexpr char wallPicture[] = "wall.jpg";
inline constexpr char loadingPicture[] = "loading.png";
inline constexpr char shopPicture[] = "shoppen.png";
inline constexpr char dudePicture[] = "dude.png";
inline constexpr char blackScreenPicture[] = "blackscreen.png";
inline constexpr char filterPicture[] = "filter.png";
