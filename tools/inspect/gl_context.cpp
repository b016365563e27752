// An OpenGL context for the texture upload: EGL without a window system first, so that models
// can be checked on a machine without a display, then the X display as the demo uses it.
#include "tools/inspect/gl_context.h"

#include "platform/display.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SFML/Window/Context.hpp>

#include <cstring>

static bool hasClientExtension(const char* name) {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!extensions)
        return false;
    const std::size_t length = std::strlen(name);
    for (const char* found = std::strstr(extensions, name); found;
         found = std::strstr(found + length, name))
        if ((found == extensions || found[-1] == ' ') &&
            (found[length] == ' ' || found[length] == '\0'))
            return true;
    return false;
}

// A compatibility-profile context, current without any surface: the texture upload draws
// nothing, it only needs the driver's texture objects.
static bool makeSurfacelessContext() {
    if (!hasClientExtension("EGL_MESA_platform_surfaceless"))
        return false;
    const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay)
        return false;
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY,
                                            nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        return false;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglBindAPI(EGL_OPENGL_API) ||
        !eglChooseConfig(display, attributes, &config, 1, &configs) || configs < 1)
        return false;
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    return context != EGL_NO_CONTEXT &&
           eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

std::string makeTextureUploadContext() {
    if (makeSurfacelessContext())
        return "";
    if (!holdDisplayConnection())
        return "can't make an OpenGL context for the texture upload: no off-screen context "
               "(EGL with Mesa's surfaceless platform) and no display";
    // Kept for the rest of the program, as the demo's window is; never destroyed, since the
    // readers end the program with exit() while it is current.
    [[maybe_unused]] static const sf::Context* const context = new sf::Context;
    return "";
}
