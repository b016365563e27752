// Picture files decoded to RGBA pixels, now or ahead of time on a worker thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A picture's pixels: width × height RGBA pixels, 4 bytes each, rows from the top.
struct DecodedPicture {
    bool decoded = false;  // false: leave the file to the graphics library's own loader
    unsigned width = 0;
    unsigned height = 0;
    std::unique_ptr<std::uint8_t[]> pixels;
    bool opaque = false;   // every pixel's alpha is 255
    // Not decoded: a JPEG file that ends inside the segments before its image data. The graphics
    // library refuses every such file it returns on, but its file loader can also loop forever on
    // one, so the load fails without asking it.
    bool endsInHeaders = false;
};

// Reads a PNG file with libpng or a JPEG file with libjpeg-turbo, told apart by their first
// bytes, keeping what the file holds: its size, its alpha (opaque where it has none), 8 bits a
// channel. Any file that is missing, of another kind, larger than 2^28 pixels, coded in a way the
// graphics library does not read (a JPEG that is not 8-bit Huffman-coded), or that either
// library reports a fault or a warning for (a PNG cut before its end chunk among them), comes
// back not decoded, so that the graphics library loads it as it always did, with its own verdict
// and message. A JPEG file is opaque; a PNG file
// is when every alpha it decodes to is 255. Safe to call on any thread.
DecodedPicture decodePictureFile(const std::string& fileName);

// Whether every one of `pixelCount` RGBA pixels has alpha 255.
bool allPixelsOpaque(const std::uint8_t* rgba, std::size_t pixelCount);

// Whether all of `pixelCount` RGBA pixels (at least one) are the same four bytes.
bool allPixelsAlike(const std::uint8_t* rgba, std::size_t pixelCount);

// The pixels of `fileName`: taken from the decoding started by startPictureDecoding when the
// file is the next one in its order (waiting for it, or decoding it here if no worker has begun
// it), decoded here otherwise.
DecodedPicture takeDecodedPicture(const std::string& fileName);
