// Linked into every program of the sanitizer build: shared libraries stay loaded until exit.
//
// LeakSanitizer looks for leaks when the program exits, by scanning what is still mapped. A
// library that is unloaded before then (Mesa unloads its OpenGL driver when the last display
// connection closes) takes its globals with it: memory it still pointed at, such as the CPU
// topology that the driver works out on some processors, is reported as a leak with no module
// to name, and whether it shows depends on the machine. Keeping every library mapped lets the
// check see those globals, and a real leak in a library is still reported, with the library's
// name in its stack.
#include <dlfcn.h>

// Exported from the executable (see the link options), so it comes before the C library's and
// the sanitizer runtime's own definitions for every caller in the process.
extern "C" int dlclose(void*) {
    return 0;
}
