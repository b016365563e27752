// The PSNR of two pictures.
#include "tests/support/image_psnr.h"

#include <cmath>

double rgbPsnr(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize())
        return 0.0;
    double squares = 0.0;
    for (unsigned y = 0; y < b.getSize().y; ++y)
        for (unsigned x = 0; x < b.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            for (const int difference : {p.r - q.r, p.g - q.g, p.b - q.b})
                squares += difference * difference;
        }
    // The mean is over three channels of every pixel. Identical images give 99 instead of a log of
    // infinity. A mean square of 1 gives about 48.13 dB.
    const double meanSquare = squares / (3.0 * b.getSize().x * b.getSize().y);
    return meanSquare == 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / meanSquare);
}
