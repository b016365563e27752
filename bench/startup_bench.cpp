// Benchmark: the demo's launch to its first presented frame against decoding the same pictures
// to RGBA with libjpeg-turbo and libpng in one thread, measured alternately in one run.
#include "driver/driver.h"
#include "platform/display.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <png.h>
#include <turbojpeg.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Monotonic wall-clock time rather than thread CPU time, because start-up spans two processes and
// waits on the display. The launch stamp taken in the parent stays comparable inside the forked
// child because the monotonic clock is shared by the whole system.
static double wallSeconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

// Reads the whole file into memory. A missing file yields an empty vector, which then fails in the
// decoder's header read, so decodeAllInOneThread returns 0.
static std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

static bool endsWith(const std::string& text, const char* end) {
    size_t length = std::strlen(end);
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

// Every picture of the data folder, PNG and JPEG, by name.
static std::vector<std::string> pictureFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (endsWith(name, ".png") || endsWith(name, ".jpg")) names.push_back(name);
    }
    // The directory iterator gives no order, so the names are sorted to make every run decode the
    // same files in the same sequence.
    std::sort(names.begin(), names.end());
    return names;
}

// The floor: each file read and decoded to RGBA with the plainest call of its library. Returns
// the decoded bytes, or 0 when a file fails.
static size_t decodeAllInOneThread(const std::string& folder,
                                   const std::vector<std::string>& names) {
    // One decompressor handle serves every JPEG; only each file's bytes and pixel buffer are
    // allocated per picture.
    tjhandle jpeg = tjInitDecompress();
    size_t decodedBytes = 0;
    for (const std::string& name : names) {
        std::vector<unsigned char> bytes = fileBytes(folder + "/" + name);
        if (endsWith(name, ".jpg")) {
            int width = 0, height = 0, subsampling = 0, colourSpace = 0;
            // The header is read first for the size, since the buffer is width × height × 4 bytes:
            // a 1280×720 picture needs 3,686,400. The pitch of 0 passed below means rows are
            // packed at width × 4.
            if (tjDecompressHeader3(jpeg, bytes.data(), bytes.size(), &width, &height,
                                    &subsampling, &colourSpace) != 0)
                return 0;
            std::unique_ptr<unsigned char[]> pixels(new unsigned char[size_t(width) * height * 4]);
            if (tjDecompress2(jpeg, bytes.data(), bytes.size(), pixels.get(), width, 0, height,
                              TJPF_RGBA, 0) != 0)
                return 0;
            decodedBytes += size_t(width) * height * 4;
        } else {
            png_image image;
            // The simplified libpng API requires a zeroed struct with its version set before the
            // header read. Setting the format afterwards asks for conversion to RGBA, and
            // PNG_IMAGE_SIZE then sizes the buffer from width, height and that format.
            std::memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return 0;
            image.format = PNG_FORMAT_RGBA;
            std::unique_ptr<unsigned char[]> pixels(new unsigned char[PNG_IMAGE_SIZE(image)]);
            if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr)) return 0;
            decodedBytes += PNG_IMAGE_SIZE(image);
        }
    }
    tjDestroy(jpeg);
    return decodedBytes;
}

// What the demo's entry point does up to its first presented frame, in a fresh process forked at
// `launch`, with standard output thrown away. The child writes its phase times to `pipe` and ends
// without cleaning up.
struct StartUpTimes {
    // The phase times are measured from the parent's stamp taken just before fork, so they include
    // the cost of forking.
    double window, loaded, music, firstFrame;  // s since launch at the end of each phase
    double processor;                          // s of processor time of all threads until then
    long peakKilobytes;                        // the child's peak resident memory
};

// This runs only in the forked child. The chdir lets the demo's data paths resolve against the
// data folder, and redirecting standard output keeps the demo's prints out of the table. _exit
// skips destructors and stdio flushing; the parent needs only the bytes written to the pipe.
[[noreturn]] static void runDemoStartUp(const std::string& folder, double launch, int pipe) {
    StartUpTimes times = {};
    if (chdir(folder.c_str()) != 0 || !std::freopen("/dev/null", "w", stdout)) _exit(1);
    std::printf("starting demo\n");
    if (!holdDisplayConnection()) _exit(1);
    startDecodingPictures();
    sf::RenderWindow window(sf::VideoMode(1280, 720, 32), windowTitle, 6,
                            sf::ContextSettings(24, 8, 0));
    times.window = wallSeconds() - launch;
    loadDemo(window, [&window] { window.display(); });
    times.loaded = wallSeconds() - launch;
    startMusic();
    // The clock restarts after the music starts, so the first frame's delta below covers only the
    // time from then to the frame.
    DemoState.clock.restart();
    times.music = wallSeconds() - launch;
    bool running = true;
    handleEvents(window, running);
    DemoState.frameDelta = DemoState.clock.getElapsedTime().asSeconds();
    renderFrame();
    window.display();
    // glFinish waits until the GPU has executed the frame, so the first-frame time includes its
    // drawing and not merely its queueing.
    glFinish();
    times.firstFrame = wallSeconds() - launch;
    rusage usage;
    // On Linux, ru_maxrss is in kilobytes. User plus system time of RUSAGE_SELF counts every
    // thread of the child.
    getrusage(RUSAGE_SELF, &usage);
    times.peakKilobytes = usage.ru_maxrss;
    times.processor = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 +
                      usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
    // The struct crosses the pipe as raw bytes, which works because both ends are the same binary;
    // a short write counts as failure.
    if (write(pipe, &times, sizeof times) != sizeof times) _exit(1);
    _exit(0);
}

static bool timeDemoStartUp(const std::string& folder, StartUpTimes* times) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    // Flushing before fork stops buffered parent output from being copied into the child and
    // printed twice.
    std::fflush(stdout);
    double launch = wallSeconds();
    pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        runDemoStartUp(folder, launch, ends[1]);
    }
    // The parent closes its write end so that, if the child dies without writing, read sees end of
    // file and returns short rather than blocking.
    close(ends[1]);
    bool complete = read(ends[0], times, sizeof *times) == sizeof *times;
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return complete && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int main(int argc, char** argv) {
    std::string folder = argc > 1 ? argv[1] : "build/data";
    int runs = argc > 2 ? std::atoi(argv[2]) : 5;
    std::vector<std::string> names = pictureFiles(folder);
    std::vector<double> floors, startUps;
    StartUpTimes best = {};
    size_t decodedBytes = 0;
    std::printf("%-5s %10s  %10s %10s %10s %12s %10s  %7s\n", "run", "floor s", "window s",
                "loaded s", "music s", "1st frame s", "cpu s", "ratio");
    // Each run decodes first and then launches the demo, so both sides meet similar machine
    // conditions within one run.
    for (int run = 1; run <= runs; ++run) {
        double start = wallSeconds();
        decodedBytes = decodeAllInOneThread(folder, names);
        double floor = wallSeconds() - start;
        if (decodedBytes == 0) {
            std::fprintf(stderr, "startup_bench: a picture of %s does not decode\n",
                         folder.c_str());
            return 1;
        }
        StartUpTimes times;
        if (!timeDemoStartUp(folder, &times)) {
            std::fprintf(stderr, "startup_bench: the demo's start-up failed in %s\n",
                         folder.c_str());
            return 1;
        }
        floors.push_back(floor);
        startUps.push_back(times.firstFrame);
        // The run with the fastest first frame is kept, and its peak memory is what gets reported.
        if (run == 1 || times.firstFrame < best.firstFrame) best = times;
        std::printf("%-5d %10.3f  %10.3f %10.3f %10.3f %12.3f %10.3f  %7.2f\n", run, floor,
                    times.window, times.loaded, times.music, times.firstFrame, times.processor,
                    times.firstFrame / floor);
    }
    std::sort(floors.begin(), floors.end());
    std::sort(startUps.begin(), startUps.end());
    // With an even count this picks the upper middle value: for 4 runs, index 2 of the sorted
    // times.
    double floor = floors[floors.size() / 2], startUp = startUps[startUps.size() / 2];
    std::printf("\n%zu pictures, %.1f MB decoded; start-up median %.3f s, floor median %.3f s\n",
                names.size(), decodedBytes / 1e6, startUp, floor);
    // The summary lines that bench/run gathers from every benchmark.
    std::printf("row: | start-up, launch to first presented frame (median of %d) | libjpeg-turbo + "
                "libpng decode of the same %zu pictures, one thread | %.3f s | %.3f s | %.2fx "
                "(runs %.2f to %.2f) | <= 1.0x |\n", runs, names.size(), startUp, floor,
                startUp / floor, startUps.front() / floor, startUps.back() / floor);
    // The kilobytes are converted to bytes and then to MB: 204,800 KB gives 209.7 MB. The ratio
    // divides this by the decoded RGBA bytes.
    std::printf("row: | peak memory at the first frame (fastest run) | decoded size of the "
                "pictures | %.1f MB | %.1f MB | %.2fx | <= 1.5x |\n",
                best.peakKilobytes * 1024 / 1e6, decodedBytes / 1e6,
                best.peakKilobytes * 1024.0 / decodedBytes);
    return 0;
}
