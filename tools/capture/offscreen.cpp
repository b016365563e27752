// The off-screen target the capture renders into, and reading its frames back.
#define GL_GLEXT_PROTOTYPES
#include "tools/capture/capture.h"

#include <SFML/OpenGL.hpp>

#include <algorithm>

bool makeOffscreenTarget(sf::RenderTexture& target, unsigned width, unsigned height) {
    // The same depth and stencil bits as the demo's window.
    if (!target.create(width, height, sf::ContextSettings(24, 8, 0)))
        return false;
    // Makes the texture's context current, so the GL calls that follow draw into and read from it.
    if (!target.setActive(true))
        return false;
    // The view spans 1280 x 720 whatever the target's size, so drawing in those units fills a
    // target of any size.
    target.setView(sf::View(sf::FloatRect(0.0f, 0.0f, 1280.0f, 720.0f)));
    return true;
}

void fitViewportToTarget(const sf::RenderTexture& target) {
    // The viewport is in the target's own pixels, so GL drawing covers all of it.
    glViewport(0, 0, static_cast<GLsizei>(target.getSize().x),
               static_cast<GLsizei>(target.getSize().y));
}

static std::size_t frameBytes(unsigned width, unsigned height) {
    return static_cast<std::size_t>(width) * height * 4;
}

void topDownOpaque(const FramePixels& pixels, std::vector<std::uint8_t>& rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width) * 4;
    rgba.resize(frameBytes(pixels.width, pixels.height));
    // Output row 0 comes from the last source row: with 720 rows, row 0 takes row 719 and row 719
    // takes row 0.
    for (unsigned row = 0; row < pixels.height; ++row)
        std::copy_n(pixels.bottomUp + rowBytes * (pixels.height - 1 - row), rowBytes,
                    rgba.data() + rowBytes * row);
    // Blending leaves partial alpha in the frame buffer; a screen shows every pixel opaque.
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        rgba[alpha] = 255;
}

static void readPixels(unsigned width, unsigned height, void* destination) {
    // Rows are read packed, width * 4 bytes each, as frameBytes counts them.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height), GL_RGBA,
                 GL_UNSIGNED_BYTE, destination);
}

void readFrame(sf::RenderTexture& target, std::vector<std::uint8_t>& rgba) {
    const unsigned width = target.getSize().x;
    const unsigned height = target.getSize().y;
    std::vector<std::uint8_t> bottomUp(frameBytes(width, height));
    // Another context may be current by now; the read must come from this target's.
    target.setActive(true);
    readPixels(width, height, bottomUp.data());
    topDownOpaque({bottomUp.data(), width, height}, rgba);
}

// The pack buffer is bound only while it is used: bound, it would also catch the pixels of
// SFML's own reads, such as a texture copied to an image.
void startReadBack(ReadBack& readBack, const sf::RenderTexture& target) {
    readBack.width = target.getSize().x;
    readBack.height = target.getSize().y;
    // One buffer per frame in flight, each sized for a whole frame, with no data yet.
    glGenBuffers(framesInFlight, readBack.buffers);
    for (unsigned buffer : readBack.buffers) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER,
                     static_cast<GLsizeiptr>(frameBytes(readBack.width, readBack.height)), nullptr,
                     GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

void queueFrameRead(ReadBack& readBack, sf::RenderTexture& target, int frame) {
    // The ring's next free slot follows the queued ones: with 3 slots, oldest 2 and one queued, it
    // is slot 0. A slot is reused only after releaseOldestFrame has moved oldest past it.
    const int slot = (readBack.oldest + readBack.queued) % framesInFlight;
    target.setActive(true);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, readBack.buffers[slot]);
    // With a pack buffer bound, the null destination is offset 0 into that buffer, so the call can
    // return before the pixels are copied.
    readPixels(readBack.width, readBack.height, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    readBack.frames[slot] = frame;
    ++readBack.queued;
}

FramePixels takeOldestFrame(ReadBack& readBack, int& frame) {
    glBindBuffer(GL_PIXEL_PACK_BUFFER, readBack.buffers[readBack.oldest]);
    // Mapping waits for that slot's read to finish; the pointer stays usable after the unbind,
    // until releaseOldestFrame unmaps it.
    const void* mapped = glMapBufferRange(
        GL_PIXEL_PACK_BUFFER, 0,
        static_cast<GLsizeiptr>(frameBytes(readBack.width, readBack.height)), GL_MAP_READ_BIT);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // A failed map leaves the returned pixels null and mapped false, so the release below skips
    // the unmap.
    readBack.mapped = mapped != nullptr;
    frame = readBack.frames[readBack.oldest];
    return {static_cast<const std::uint8_t*>(mapped), readBack.width, readBack.height};
}

void releaseOldestFrame(ReadBack& readBack) {
    if (readBack.mapped) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, readBack.buffers[readBack.oldest]);
        glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    }
    readBack.mapped = false;
    // Advances the ring past the frame just taken, freeing its slot for queueFrameRead.
    readBack.oldest = (readBack.oldest + 1) % framesInFlight;
    --readBack.queued;
}

void endReadBack(ReadBack& readBack) {
    // Releases the oldest slot, unmapping it if mapped, before every buffer is deleted and the
    // ReadBack is reset to its defaults.
    releaseOldestFrame(readBack);
    glDeleteBuffers(framesInFlight, readBack.buffers);
    readBack = ReadBack{};
}
