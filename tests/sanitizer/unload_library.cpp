// unload_library LIBRARY FUNCTION: loads LIBRARY, calls FUNCTION, unloads it and exits with 0;
// the sanitizer's leak check at exit decides the final status.
#include <dlfcn.h>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: unload_library LIBRARY FUNCTION\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    void* function = library ? dlsym(library, argv[2]) : nullptr;
    if (!function) {
        std::fprintf(stderr, "unload_library: %s\n", dlerror());
        return 2;
    }
    reinterpret_cast<void (*)()>(function)();
    dlclose(library);
    return 0;
}
