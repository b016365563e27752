// Counting the pixels at which two pictures differ.
#include "tests/support/image_difference.h"

#include <algorithm>
#include <cstdlib>

int pixelsThatDiffer(const sf::Image& first, const sf::Image& second, int tolerance) {
    const sf::Vector2u size = first.getSize();
    // Sizes are checked before any getPixel call on the second image. For example, 4x3 against 2x2
    // reports 12.
    if (second.getSize() != size)
        return static_cast<int>(std::max(size.x * size.y, second.getSize().x * second.getSize().y));
    int differing = 0;
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color a = first.getPixel(x, y), b = second.getPixel(x, y);
            // Alpha is ignored. A pixel counts when its largest channel gap exceeds tolerance, so
            // tolerance 0 counts any change and 255 counts none.
            if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >
                tolerance)
                ++differing;
        }
    return differing;
}
