// A library that allocates and is then unloaded, as the OpenGL driver is when its display closes.
#include <pthread.h>
#include <cstdlib>

static void* volatile keptOnce;
static pthread_once_t keptOnceFlag = PTHREAD_ONCE_INIT;
static void* volatile lastLost;

static void allocateKeptOnce() {
    keptOnce = realloc(nullptr, 128);
}

// Keeps 128 bytes in a global, made once, as the driver's processor detection does.
extern "C" void keepAnAllocation() {
    pthread_once(&keptOnceFlag, allocateKeptOnce);
}

// Allocates 128 bytes and lets go of every pointer to them: a real leak.
extern "C" void loseAnAllocation() {
    lastLost = malloc(128);
    lastLost = nullptr;
}
