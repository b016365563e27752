// OpenGL errors caught once per frame where the check is on.
#include "driver/gl_errors.h"

#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <cstdlib>

// Names the six classic error codes; any other value gets the generic text rather than a code
// name.
static const char* glErrorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "an unknown error";
    }
}

std::string glErrorReport(SceneId scene, long frame) {
    // glErrorsChecked is a compile-time constant, so in release builds this branch returns before
    // any glGetError call.
    if (!glErrorsChecked)
        return std::string();
    // Only one error is taken per call; since a found error aborts, any others still pending are
    // never read.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR)
        return std::string();
    char report[160];
    std::snprintf(report, sizeof report,
                  "velkor: OpenGL error %s (0x%04x) in scene %d, frame %ld\n", glErrorName(error),
                  error, scene, frame);
    return report;
}

void checkFrameForGlErrors(SceneId scene, long frame) {
    const std::string report = glErrorReport(scene, frame);
    if (report.empty())
        return;
    std::fputs(report.c_str(), stderr);
    // abort skips exit handlers and stream flushing, so the report is written before it; stderr is
    // unbuffered, so fputs has already sent it out.
    std::abort();
}
