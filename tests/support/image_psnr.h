// How close two pictures are, for tests that compare frames drawn or encoded two ways.
#pragma once

#include <SFML/Graphics/Image.hpp>

// The PSNR in dB of `a` against `b` over the red, green and blue of every pixel: 99 when they are
// the same, 0 when their sizes differ.
double rgbPsnr(const sf::Image& a, const sf::Image& b);
