// The pictures that carry text: the crews' logo, the four credits, the greetings and loading.
#include "tools/assets/font.h"
#include "tools/assets/leaf_shape.h"
#include "tools/assets/lettering.h"
#include "tools/assets/palette.h"
#include "tools/assets/pictures.h"

#include <string>
#include <vector>

namespace {

// Draws the pictures made of text. Most lines go through letterLine, which stamps the text centred
// across the canvas into a fresh distance field and paints it at the given top and height with one
// of three chrome looks. Each credit takes its words from the credits table by index. The
// greetings list every name in groups, stamped into one shared field.
Lettering limeChrome() {
    return chromeLettering(Rgba{0.95f, 1, 0.85f, 1}, palette::lime, palette::forest,
                           withAlpha(palette::leaf, 0.55f));
}

Lettering magentaChrome() {
    return chromeLettering(Rgba{1, 0.85f, 0.95f, 1}, palette::magenta, palette::purple,
                           withAlpha(palette::purple, 0.6f));
}

Lettering goldChrome() {
    return chromeLettering(Rgba{1, 1, 0.8f, 1}, palette::gold, Rgba{0.6f, 0.25f, 0.1f, 1},
                           withAlpha(palette::magenta, 0.45f));
}

// One line of text, stamped into its own field and painted with `look`.
void letterLine(Canvas& canvas, const std::string& text, float top, const TextStyle& style,
                const Lettering& look) {
    // A fresh field per line lets each line take its own look.
    DistanceField field = makeDistanceField(canvas.width, canvas.height, 20);
    stampCentredText(field, text, canvas.width / 2.0f, top, style);
    paintLettering(canvas, field, look, top, style.height);
}

struct Credit {
    const char* role;
    const char* handle;
    const char* crew;
};

const Credit credits[] = {
    {"CODE", "SKVATT", "ZARNEK CREW"},
    {"MUSIC", "TRAMO", "PLOVIK CREW"},
    {"GRAPHICS", "PIXLA", "ZARNEK CREW"},
    {"DESIGN", "NOKTURN", "PLOVIK CREW"},
};

const char* const groups[] = {
    "KNASTER",   "BLOMKAL",     "FJORDBYTE", "RASTERLAND",   "GNISTA",     "HYPERFARM",
    "NEONBAGGE", "KOPPARSTANG", "BYTEHOVEN", "SPRITEKOK",    "MOLNFABRIK", "TAPIOKA",
    "VORTEXA",   "DUNKELGRON",  "FIZZLEPOP", "OXBLOD",       "KARDEMUMMA", "PIXELPOJKE",
    "SUBRUTIN",  "HALVLEDARE",  "GLIMRA",    "MOSSHUS",      "TRASSEL",    "KVANTKORV",
    "NOLLPUNKT", "SKROTHOG",    "FLIMMER",   "POLYGONIA",    "RASPIG",     "KVARNSTEN",
    "SYNTHSKOG", "BLIXT",       "GLASKULA",  "ODDBALL BITS",
};

}  // namespace

Canvas drawLogoPicture() {
    Canvas canvas = makeCanvas(1024, 352, palette::clear);
    const TextStyle big{92, 0.1f, 0.14f};
    letterLine(canvas, "ZARNEK CREW", 40, big, limeChrome());
    letterLine(canvas, "- AND -", 152, TextStyle{32, 0.1f, 0.14f}, goldChrome());
    letterLine(canvas, "PLOVIK CREW", 214, big, magentaChrome());
    return canvas;
}

Canvas drawCreditPicture(int index) {
    // The index is used unchecked, so it must be 0 to 3, matching the four entries.
    const Credit& credit = credits[index];
    Canvas canvas = makeCanvas(640, 320, palette::clear);
    const TextStyle roleStyle{40, 0.1f, 0.12f};
    letterLine(canvas, credit.role, 36, roleStyle, magentaChrome());
    // Half the role word's width plus a 24-pixel gap. A 200-wide word gives 124, so the gold rules
    // run from 124 to 234 pixels on each side of x = 320, at y = 56.
    const float halfRole = textWidth(credit.role, roleStyle) / 2 + 24;
    for (float side : {-1.0f, 1.0f})
        fillShape(
            canvas, 0, 40, 640, 80,
            [&](float x, float y) {
                return capsuleDistance({x, y}, {320 + side * halfRole, 56},
                                       {320 + side * (halfRole + 110), 56}, 4);
            },
            solidPaint(palette::gold));
    letterLine(canvas, credit.handle, 104, TextStyle{88, 0.11f, 0.14f}, limeChrome());
    letterLine(canvas, credit.crew, 236, TextStyle{30, 0.1f, 0.12f}, goldChrome());
    return canvas;
}

Canvas drawGreetingsPicture() {
    Canvas canvas = makeCanvas(600, 2600, palette::clear);
    letterLine(canvas, "GREETINGS", 30, TextStyle{56, 0.1f, 0.12f}, goldChrome());
    letterLine(canvas, "ZARNEK + PLOVIK SEND LOVE TO", 112, TextStyle{22, 0.12f, 0.1f},
               limeChrome());
    // Every name shares one field; alternate lines take the two chrome looks.
    const TextStyle nameStyle{36, 0.11f, 0.12f};
    // Names start at 180, one every 66 pixels, so the 34th is at 2358. The closing line goes at
    // 180 + 66 × 34 + 30 = 2454, and the leaf's base at 2574, inside the 2600-pixel height.
    const float firstTop = 180, pitch = 66;
    DistanceField field = makeDistanceField(canvas.width, canvas.height, 20);
    int line = 0;
    for (const char* group : groups)
        stampCentredText(field, group, 300, firstTop + pitch * line++, nameStyle);
    // Each call passes one name's top and the style height. Even lines take lime and odd lines
    // magenta.
    for (int i = 0; i < line; ++i)
        paintLettering(canvas, field, i % 2 ? magentaChrome() : limeChrome(), firstTop + pitch * i,
                       nameStyle.height);
    const float end = firstTop + pitch * line + 30;
    letterLine(canvas, "AND EVERYONE WE FORGOT", end, TextStyle{24, 0.12f, 0.1f}, goldChrome());
    drawLeaf(canvas, {300, end + 120}, 20, 0, greenLeafLook(), 1);
    return canvas;
}

Canvas drawLoadingPicture() {
    Canvas canvas = makeCanvas(512, 160, palette::black);
    auto frame = [](float x, float y) {
        // Taking the absolute box distance minus 2 leaves only a 4-pixel band on the box's edge,
        // with no fill inside.
        return std::fabs(roundedBoxDistance({x, y}, {256, 80}, {248, 72}, 18)) - 2;
    };
    fillShape(canvas, 0, 0, 512, 160, frame, solidPaint(palette::purple));
    letterLine(canvas, "LOADING", 28, TextStyle{44, 0.11f, 0.14f}, limeChrome());
    auto bar = [](float x, float y) {
        return roundedBoxDistance({x, y}, {256, 118}, {180, 11}, 11);
    };
    // Subtracting 3 grows the bar by 3 pixels, making a purple border behind the stripes.
    fillShape(
        canvas, 60, 100, 452, 136, [&](float x, float y) { return bar(x, y) - 3; },
        solidPaint(palette::purple));
    fillShape(
        canvas, 60, 100, 452, 136, [&](float x, float y) { return std::max(bar(x, y), x - 330); },
        [](float x, float y) {
            // Stripes run diagonally with a 24-unit period in x + y, half magenta and half gold.
            const bool stripe = fract((x + y) / 24) < 0.5f;
            return stripe ? palette::magenta : palette::gold;
        });
    return canvas;
}
