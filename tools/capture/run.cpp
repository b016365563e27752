// The capture's run: start-up, then the timeline at a fixed step with the music rendered offline
// at the same times, so that pictures and sound agree whatever the machine's speed.
#include "tools/capture/capture.h"

#include "driver/driver.h"
#include "platform/bassmod.h"

#include <SFML/OpenGL.hpp>

#include <unistd.h>

#include <chrono>

static constexpr int floorFrames = 600;
// s, beyond any demo's end: the music is rendered up to here at most.
static constexpr double longestRun = 3600.0;

using Clock = std::chrono::steady_clock;

struct Run {
    const CaptureOptions& options;
    sf::RenderTexture& target;
    float step;           // s, every frame's time
    int firstWritten;     // frames firstWritten .. endWritten - 1 are read back and written
    int endWritten;
    Outputs outputs;
    BenchTimes bench;
    std::vector<std::uint8_t> pixels;
    std::vector<std::int16_t> music;  // from the start, rendered ahead; kept only for a WAV file
    Hud* hud;                         // the overlay, with --hud; else null
    int sceneFirstFrame = 0;
    int framesWritten = 0;
    std::string error;  // the first failure; the run stops at it
    ReadBack readBack;  // the written frames whose pixels are on their way back

    // The run that `options` ask for, drawn into `target`, before its first frame.
    Run(const CaptureOptions& options, sf::RenderTexture& target, Hud* hud)
        : options(options), target(target), step(1.0f / static_cast<float>(options.fps)),
          firstWritten(frameAtTime(options.from, options.fps)),
          endWritten(frameAtTime(options.to, options.fps)), hud(hud) {}
};

static bool readsBack(const Run& run) {
    for (const OutputOption& option : outputOptions())
        if (option.readsBack && !(run.options.*option.path).empty())
            return true;
    return false;
}

static bool writesFrames(const Run& run) {
    return readsBack(run) || !run.options.audioPath.empty();
}

// Whether the contact sheet takes its thumbnail of this frame: the middle of each scene.
static bool isSheetFrame(const Run& run, int frame, SceneId scene) {
    return !run.options.contactSheetPath.empty() &&
           isMiddleOfScene(scene, frame - run.sceneFirstFrame, run.step);
}

// Frames nobody looks at are replayed without drawing: those before the written stretch, and all
// of them when only the trace is written, except the scenes' middles for a contact sheet. The
// bench times every frame, and --no-replay asks for every frame drawn.
static bool replays(const Run& run, int frame, SceneId scene) {
    if (run.options.bench || run.options.noReplay || isSheetFrame(run, frame, scene))
        return false;
    return frame < run.firstWritten || !writesFrames(run);
}

static std::vector<std::int16_t> musicOfFrame(const Run& run, int frame) {
    return musicBetween(run.music, frame * static_cast<double>(run.step),
                        (frame + 1) * static_cast<double>(run.step));
}

// Writes the oldest frame whose read-back was queued, and drops it from the queue.
static void writeOldestFrame(Run& run) {
    int frame = 0;
    const FramePixels pixels = takeOldestFrame(run.readBack, frame);
    if (!pixels.bottomUp)
        run.error = "the graphics driver could not map the pixels of frame " +
                     std::to_string(frame) + " for reading";
    else
        run.error = writeFrame(run.options, run.outputs, frame, pixels, run.pixels,
                               musicOfFrame(run, frame));
    releaseOldestFrame(run.readBack);
}

// Queues the read-back of the frame just drawn and, once every buffer holds a frame, writes the
// oldest: two frames stay in flight while the next one is drawn. The outputs get every frame in
// order, only later.
static void queueWrittenFrame(Run& run, int frame) {
    queueFrameRead(run.readBack, run.target, frame);
    if (run.readBack.queued == framesInFlight)
        writeOldestFrame(run);
}

static void writeQueuedFrames(Run& run) {
    while (run.readBack.queued > 0 && run.error.empty())
        writeOldestFrame(run);
}

// What the demo's present does for the frame just rendered: here the frame is read back and
// written, and the music's clock moves to the frame's time, where the beat pulse reads it.
static void present(Run& run, int frame, SceneId scene, Clock::time_point started) {
    const bool written = frame >= run.firstWritten && frame < run.endWritten && writesFrames(run);
    if (run.options.bench && scene >= firstScene && scene < endOfDemo) {
        glFinish();
        run.bench.scenes[static_cast<std::size_t>(scene)].push_back(
            std::chrono::duration<double>(Clock::now() - started).count());
    }
    const double time = (frame + 1) * static_cast<double>(run.step);
    if (run.hud)
        overlayHud(run.hud, run.target, scene);
    musicOfflineAdvanceTo(time, nullptr);

    const bool middle = isSheetFrame(run, frame, scene);
    if (middle) {
        readFrame(run.target, run.pixels);
        addThumbnail(run.outputs.sheet, scene, run.pixels);
    }
    run.framesWritten += written ? 1 : 0;
    if (written && readsBack(run))
        queueWrittenFrame(run, frame);
    else if (written)
        run.error = writeFrame(run.options, run.outputs, frame, {}, run.pixels,
                               musicOfFrame(run, frame));
    else if (!run.options.bench && !middle)
        glFlush();  // keeps the driver from queueing frames nobody reads
}

// The progress counts the frames from --from on; those before are the replay, said apart.
static void startRunProgress(const Run& run, Progress& progress) {
    startProgress(progress, runLength(run.options) - run.firstWritten,
                  run.firstWritten * static_cast<double>(run.step));
}

static void showRunProgress(const Run& run, Progress& progress, int framesDone, bool last) {
    if (run.options.quiet || framesDone < run.firstWritten)
        return;
    if (framesDone == run.firstWritten)
        startCounting(progress);
    showProgress(progress, framesDone - run.firstWritten, last);
}

// Runs frames until the demo ends, the stretch is written or an output fails; returns whether the
// run got to its end.
static bool runTimeline(Run& run) {
    Progress progress;
    if (!run.options.quiet)
        startRunProgress(run, progress);
    SceneId lastScene = 0;
    int framesDone = 0;
    for (int frame = 0;; ++frame) {
        const SceneId scene = DemoState.currentScene;
        if (scene != lastScene)
            run.sceneFirstFrame = frame;
        lastScene = scene;
        const Clock::time_point started = Clock::now();
        const bool shown =
            replays(run, frame, scene)
                ? replayFrame(frame, run.step)
                : stepFrame(run.step, [&] { present(run, frame, scene, started); });
        if (!shown)
            break;
        if (run.error.empty())
            run.error = writeTraceLine(run.options, run.outputs,
                                       traceLine(frame, (frame + 1) * static_cast<double>(run.step),
                                                 scene, DemoState.beatPulse));
        if (!run.error.empty()) {
            showRunProgress(run, progress, framesDone, true);
            return false;
        }
        framesDone = frame + 1;
        noteFramesDone(framesDone);
        showRunProgress(run, progress, framesDone, false);
        if (frame + 1 >= run.endWritten)
            break;
    }
    writeQueuedFrames(run);
    showRunProgress(run, progress, framesDone, true);
    return run.error.empty();
}

// Renders the music the outputs need into run.music, and returns the sound track of the written
// stretch, up to the music's end: the video pads the rest with silence.
static std::vector<std::int16_t> prepareMusic(Run& run) {
    if (run.options.videoPath.empty() && run.options.audioPath.empty())
        return {};
    const double firstTime = run.firstWritten * static_cast<double>(run.step);
    const double endTime = std::min(run.endWritten * static_cast<double>(run.step), longestRun);
    run.music = renderMusic(endTime);
    const double musicEnd =
        std::min(endTime, static_cast<double>(run.music.size() / 2) / bassmodRate);
    const double stretchEnd = std::max(firstTime, musicEnd);
    // Only the WAV file takes the music frame by frame; without it the encoder holds the only
    // copy, and a whole demo's music is not kept twice.
    if (run.options.audioPath.empty())
        return takeMusicBetween(std::move(run.music), firstTime, stretchEnd);
    return musicBetween(run.music, firstTime, stretchEnd);
}

int runCapture(const CaptureOptions& options, sf::RenderTexture& target) {
    Hud hud;
    Run run(options, target, options.hud ? &hud : nullptr);
    const std::string noFont = options.hud ? startHud(hud) : "";
    if (!noFont.empty())
        std::fprintf(stderr, "velkor-capture: %s\n", noFont.c_str());
    DemoOutput demoOutput = setAsideDemoOutput(options.verbose, options.videoPath == "-");
    // Outputs are opened after start-up, which ends the program when a model is missing.
    loadDemo(target, [&target] { target.display(); });
    fitViewportToTarget(target);
    run.error = openOutputs(options, run.outputs, prepareMusic(run),
                            demoOutput.savedStdout >= 0 ? demoOutput.savedStdout : STDOUT_FILENO);
    if (!run.error.empty()) {
        closeOutputs(options, run.outputs, false);
    } else {
        if (readsBack(run))
            startReadBack(run.readBack, target);
        musicOfflineStart();
        startMusic();
        const bool complete = runTimeline(run);
        if (readsBack(run))
            endReadBack(run.readBack);
        releaseMusic();
        if (complete && writesFrames(run) && run.framesWritten == 0)
            run.error = "the demo ended before --from; nothing was written";
        std::string closing = closeOutputs(options, run.outputs, run.error.empty());
        if (run.error.empty())
            run.error = closing;
        if (!run.error.empty())
            run.error += "\nvelkor-capture: " + unfinishedSummary("stopped");
    }
    restoreDemoOutput(demoOutput);
    if (options.bench && run.error.empty()) {
        timeFloorFrames(run.bench, floorFrames);
        std::fputs(benchTable(run.bench).c_str(), stdout);
    }
    if (run.error.empty())
        return 0;
    std::fprintf(stderr, "velkor-capture: %s\n", run.error.c_str());
    return 1;
}
