// velkor-capture's parts: options, the off-screen target, the outputs and the timeline run.
#pragma once

#include <SFML/Graphics/RenderTexture.hpp>

#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// --- Options (options.cpp).

// The H.264 encoder's settings for -o; what the presets trade is said once, in --preset's help.
struct EncoderSettings {
    std::string preset = "veryfast";  // --preset: one of x264's preset names
    int crf = 17;                     // --crf: 0 (lossless) to 51; lower is cleaner and larger
};

struct CaptureOptions {
    std::string videoPath;         // -o: H.264 + AAC through ffmpeg; "-": to standard output
    std::string framesFolder;      // --frames: numbered PNG files
    std::string audioPath;         // --audio: the music as a WAV file
    std::string tracePath;         // --trace: one line per presented frame
    std::string contactSheetPath;  // --contact-sheet: one thumbnail per scene
    std::string hashesPath;        // --frame-hashes: one hash of the pixels per written frame
    std::string dataFolder;        // --data, else the installed data; empty: the working directory
    unsigned width = 1280;         // --size, pixels of the output
    unsigned height = 720;
    int fps = 60;                  // --fps; each frame's time is the float 1/fps
    EncoderSettings encoder;       // --preset, --crf: the H.264 encoder's settings for -o
    double from = 0.0;             // --from, s: first frame written
    double to = std::numeric_limits<double>::infinity();  // --to, s: end of what is written
    bool bench = false;
    bool noReplay = false;         // --no-replay: draw the frames before --from too
    bool hud = false;              // --hud: the demo's overlay over every frame written
    bool quiet = false;
    bool verbose = false;          // --verbose: the demo's own start-up lines on standard output
    bool help = false;
};

// Fills `options` from the command line. Returns an empty string, or the message that says what is
// wrong with the arguments.
std::string parseOptions(int argc, char** argv, CaptureOptions& options);

// The text of --help.
std::string helpText();

// --- Output paths (output_paths.cpp).

// An output option, where CaptureOptions keeps its path, and what --help says of it.
struct OutputOption {
    const char* name;                   // as on the command line
    const char* valueName;              // its value's placeholder in --help
    std::string CaptureOptions::*path;  // empty when the option is not given
    bool folder;                        // a folder of numbered files rather than one file
    bool readsBack;                     // takes the pixels of every frame written
    const char* description;            // its entry in --help
};

// Every output option, in the order --help lists them. Parsing, --help, making paths absolute,
// the checks before start-up and the run all walk this one list.
const std::vector<OutputOption>& outputOptions();

// The path of every output option, given (not empty) or not, in the same order.
std::vector<std::string*> outputPaths(CaptureOptions& options);

// Whether `path` names a file or folder: not for an option not given, nor for "-o -".
bool namesAFile(const OutputOption& option, const std::string& path);

// The container ffmpeg writes for -o `path`, named by its extension: "mp4", "matroska" or "mov";
// "mp4" without one (a device such as /dev/null), "matroska" for "-", standard output; empty for
// any other extension.
std::string videoContainer(const std::string& path);

// --- The off-screen target (offscreen.cpp).

// Makes `target` a width x height texture with depth and stencil buffers, makes its context current
// and sets its view to the scenes' 1280x720 coordinates. Returns false when the graphics driver
// refuses the size.
bool makeOffscreenTarget(sf::RenderTexture& target, unsigned width, unsigned height);

// The 3D parts draw into the whole target: start-up set the viewport for a 1280x720 window.
void fitViewportToTarget(const sf::RenderTexture& target);

// Reads the frame just drawn: RGBA bytes, top row first, every pixel opaque.
void readFrame(sf::RenderTexture& target, std::vector<std::uint8_t>& rgba);

// A frame as OpenGL reads it back: RGBA rows bottom row first, alpha as blending left it. Null
// `bottomUp` for a frame whose pixels nobody reads.
struct FramePixels {
    const std::uint8_t* bottomUp = nullptr;
    unsigned width = 0, height = 0;
};

// Copies `pixels` into `rgba` as files and hashes hold a frame: top row first, every pixel opaque.
void topDownOpaque(const FramePixels& pixels, std::vector<std::uint8_t>& rgba);

// Frames read back through pixel buffer objects. Reading a frame into a buffer only queues the
// copy; the buffer is mapped frames later, when the copy has long been done, so that reading back
// overlaps drawing the next frames instead of waiting for the frame to finish.
constexpr int framesInFlight = 3;

struct ReadBack {
    unsigned width = 0, height = 0;
    unsigned buffers[framesInFlight] = {};  // OpenGL names of the pixel buffers, a ring
    int frames[framesInFlight] = {};        // the frame each buffer holds
    int oldest = 0;                         // the buffer of the oldest frame queued
    int queued = 0;                         // frames queued and not yet taken
    bool mapped = false;                    // the oldest buffer is mapped by takeOldestFrame
};

// Makes the buffers for `target`'s frames; its context must be current.
void startReadBack(ReadBack& readBack, const sf::RenderTexture& target);

// Queues the read-back of the frame just drawn into `target` as `frame`. With framesInFlight
// frames queued, the oldest must be taken first.
void queueFrameRead(ReadBack& readBack, sf::RenderTexture& target, int frame);

// Maps the oldest queued frame, waiting for its copy if need be, and returns its pixels (null when
// the driver cannot map them) and its number; they stay valid until releaseOldestFrame, which
// drops it from the queue.
FramePixels takeOldestFrame(ReadBack& readBack, int& frame);
void releaseOldestFrame(ReadBack& readBack);

// Deletes the buffers, with whatever frames they still hold.
void endReadBack(ReadBack& readBack);

// --- Output files (output_file.cpp).

// A file output on its way. A regular file (or a new one) is written under a hidden temporary
// name in its own folder, ".NAME.XXXXXX", and renamed into place once whole, so that a failure or
// an interruption never leaves a part of it under its name. A FIFO or a device is written in
// place: a FIFO only while a program reads it, since writing to one without a reader would wait
// for ever.
struct OutputFile {
    std::string path;       // the name it was given, for messages
    std::string target;     // the file it becomes: `path`, or where the link `path` points
    std::string written;    // where the bytes go: the temporary, or `target` itself
    int fd = -1;            // open for writing; -1 once closed or handed on
    bool streamed = false;  // a FIFO or standard output, which cannot seek back
};

// Opens `path` for writing as above. Returns an empty string, or the message naming it.
std::string openOutputFile(OutputFile& file, const std::string& path);

// Takes `fd` (standard output) as the output `name`, written as it comes.
void streamOutputFile(OutputFile& file, const std::string& name, int fd);

// Closes the file if still open and renames the temporary into place. Returns an empty string
// or the message; on failure the temporary is removed.
std::string keepOutputFile(OutputFile& file);

// Closes the file if still open and removes the temporary: the output is not written.
void dropOutputFile(OutputFile& file);

// Writes `bytes` as the whole file `path`, through a temporary. Returns an empty string or the
// message naming the file.
std::string writeWholeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

// --- Files (png_file.cpp, wav_file.cpp).

// Encodes RGBA pixels, top row first, as an RGB PNG; empty when libpng fails.
std::vector<std::uint8_t> encodePng(const std::uint8_t* rgba, unsigned width, unsigned height);

// Writes RGBA pixels, top row first, as an RGB PNG file. Returns an empty string or what went
// wrong.
std::string writePng(const std::string& path, const std::uint8_t* rgba, unsigned width,
                     unsigned height);

// A frame waiting to be written as a PNG file.
struct PngJob {
    std::string path;
    std::vector<std::uint8_t> rgba;  // top row first
};

// Frames queued for writing as PNG files by worker threads, one per core.
struct PngWriters {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::thread> threads;
    std::mutex lock;  // guards everything below
    std::condition_variable changed;
    std::deque<PngJob> waiting;
    std::vector<std::vector<std::uint8_t>> spare;  // pixel buffers of written frames, for reuse
    unsigned busy = 0;  // frames queued or being written
    unsigned most = 0;  // frames held at once: one per thread and one waiting
    bool finishing = false;
    int written = 0;    // complete files
    std::string error;  // the first failure; nothing is written after it
};

// Starts the writers of frames of `width` x `height` pixels.
void startPngWriters(PngWriters& writers, unsigned width, unsigned height);

// Queues `rgba` (top row first) to be written to `path`, waiting while the writers hold as many
// frames as they may. The pixels are taken; `rgba` is left holding a spare buffer of any size.
// Returns the first failure of any frame written so far, and then queues nothing.
std::string queuePng(PngWriters& writers, const std::string& path,
                     std::vector<std::uint8_t>& rgba);

// Writes what is queued, ends the threads and returns the first failure, or an empty string.
std::string finishPngWriters(PngWriters& writers);

// The file name of frame `frame` in the frames folder.
std::string frameFileName(const std::string& folder, int frame);

// A WAV file of interleaved 16-bit stereo at the music's rate, written as the music is rendered.
struct WavFile {
    std::FILE* file = nullptr;
    OutputFile output;
    std::uint64_t samples = 0;  // 16-bit samples written, both channels
};

// Each returns an empty string, or a message naming the file and what went wrong; `closeWav`
// completes the header and closes the file, and `keep` puts it in place.
std::string openWav(WavFile& wav, const std::string& path);
std::string appendWav(WavFile& wav, const std::vector<std::int16_t>& samples);
std::string closeWav(WavFile& wav, bool keep);

// The message for a failed write to `path`: errno's text, "No space left on device" on a full disk.
std::string writeError(const std::string& path);

// --- ffmpeg (ffmpeg_pipe.cpp).

// ffmpeg as a child process, reading frames from one pipe and the music from another. The music
// is known before the first frame and written whole by a thread of its own, so ffmpeg never waits
// for sound while the frames' pipe is full, neither when it starts nor when it fails.
struct VideoEncoder {
    std::string path;  // the output's name, for messages
    pid_t pid = -1;
    int videoPipe = -1;
    int audioPipe = -1;  // closed by the writer thread once all the music is written
    std::vector<std::int16_t> music;
    std::thread audioWriter;
    int messagePipe = -1;  // ffmpeg's standard error, read to its end by the reader thread
    std::string messages;  // what ffmpeg wrote there
    std::thread messageReader;
};

// The full path of an executable `name` found on PATH, or an empty string.
std::string findOnPath(const std::string& name);

// How ffmpeg writes the video: into which output, in which container.
struct VideoTarget {
    const OutputFile* output;  // a temporary or a device by its name, or a stream by its fd
    std::string container;     // ffmpeg's name of the container, from videoContainer
};

// Starts ffmpeg writing `target` from raw RGBA frames, encoded with `settings`, and `music`
// (interleaved 16-bit stereo at the music's rate, starting with the first frame). The sound is
// padded with silence or cut to end with the last frame. ffmpeg runs in a process group of its
// own, so that Ctrl-C reaches only velkor-capture, which decides what becomes of the video.
// Returns an empty string, or the message when ffmpeg cannot be started.
std::string startEncoder(VideoEncoder& encoder, const VideoTarget& target, unsigned width,
                         unsigned height, int fps, const EncoderSettings& settings,
                         std::vector<std::int16_t> music);

// Sends one frame as read back (width x height RGBA, bottom row first, which ffmpeg turns the
// right way up without copying it). Returns false once ffmpeg has stopped reading;
// `finishEncoder` then says why.
bool writeVideoFrame(VideoEncoder& encoder, const FramePixels& pixels);

// Closes both pipes and waits for ffmpeg. Returns an empty string, or the message for a failure
// followed by ffmpeg's own lines, each as "ffmpeg: LINE" on a line of its own; after a success
// ffmpeg's lines, if any, go to standard error here.
std::string finishEncoder(VideoEncoder& encoder);

// Kills ffmpeg and waits for it: a video that will not be kept is not finished.
void stopEncoder(VideoEncoder& encoder);

// --- Trace and frame hashes (trace.cpp).

// "FRAME TIME SCENE BEATPULSE": the frame from 0, the time after its step (s, 6 decimals), the
// scene it ran, the beat pulse after its update.
std::string traceLine(int frame, double time, int scene, float beatPulse);

// "FRAME HASH": the frame from 0 and a 64-bit hash of its RGBA pixels in 16 hexadecimal digits;
// two runs whose lines are the same drew the same pixels.
std::string frameHashLine(int frame, const std::vector<std::uint8_t>& rgba);

// --- Contact sheet (contact_sheet.cpp).

// Ten thumbnails, one per scene, in two rows of five, on a dark ground.
struct ContactSheet {
    unsigned frameWidth = 0, frameHeight = 0;  // size of the frames it shrinks
    unsigned cellWidth = 0, cellHeight = 0;    // size of a thumbnail
    unsigned width = 0, height = 0;            // size of the sheet
    std::vector<std::uint8_t> rgba;            // the sheet, top row first
};

// An empty sheet for frames of `frameWidth` x `frameHeight`.
ContactSheet makeContactSheet(unsigned frameWidth, unsigned frameHeight);

// Whether the frame `framesIntoScene` frames into `scene` (0 for its first) is the scene's middle
// frame, at a fixed step of `step` seconds.
bool isMiddleOfScene(int scene, int framesIntoScene, double step);

// Shrinks a frame into the cell of `scene` and labels the cell with its number.
void addThumbnail(ContactSheet& sheet, int scene, const std::vector<std::uint8_t>& rgba);

// Writes the sheet as a PNG; an empty string or what went wrong.
std::string writeContactSheet(const ContactSheet& sheet, const std::string& path);

// --- Bench (bench.cpp).

// Frame times, in seconds, per scene.
struct BenchTimes {
    std::vector<std::vector<double>> scenes = std::vector<std::vector<double>>(11);
    std::vector<double> floor;  // clear and present only
};

// Times `frames` floor frames on the current target: clear colour and depth, finish.
void timeFloorFrames(BenchTimes& times, int frames);

// The table: per scene and for the floor, frames, median and 95th percentile (ms), frames per
// second and the median's ratio to the floor's.
std::string benchTable(const BenchTimes& times);

// --- The demo's length (demo_length.cpp).

// The number of frames the whole timeline runs at `fps` frames per second, the last scene's
// last frame included: what a capture from the start to the end renders.
int demoFrameCount(int fps);

// The frames a run with these options presents, from the first: to the end of the written
// stretch or of the demo.
int runLength(const CaptureOptions& options);

// --- Progress (progress.cpp).

struct Progress {
    int expectedFrames = 0;     // the frames the bar counts, known before the run starts
    bool onTerminal = false;    // a bar redrawn in place; otherwise plain lines
    double startSeconds = 0.0;  // when the counted frames began: their rate gives the time left
    double lastShownSeconds = -1.0;
    int plainLinesShown = 0;  // tenths of the run already written as plain lines
};

// Starts the progress of a run that counts `expectedFrames` frames. With `replaySeconds` above 0
// the frames before that time are replayed first, which it announces on a line of its own.
void startProgress(Progress& progress, int expectedFrames, double replaySeconds);

// Restarts the clock when the counted frames begin, after the replay.
void startCounting(Progress& progress);

// Shows `framesDone` of the counted frames: on a terminal the bar, redrawn at most a few times a
// second, and when `last` always, ending its line so that whatever is written next starts on a
// line of its own; elsewhere a plain line at each tenth of the run, and at an early end.
void showProgress(Progress& progress, int framesDone, bool last);

// --- The music (music_ahead.cpp).

// The music from its start to `endSeconds` or to the module's end, whichever comes first, as
// interleaved 16-bit stereo at the music's rate; empty when the module cannot be played. Leaves
// the module player released.
std::vector<std::int16_t> renderMusic(double endSeconds);

// The samples of `music` from `from` to `to` seconds, silence where the music has ended.
std::vector<std::int16_t> musicBetween(const std::vector<std::int16_t>& music, double from,
                                       double to);

// The same samples taken out of `music` in place, without a second copy of the whole music.
std::vector<std::int16_t> takeMusicBetween(std::vector<std::int16_t>&& music, double from,
                                           double to);

// --- Outputs (outputs.cpp).

// Makes the missing folders of every output the options name (the frames folder itself, the
// folder of each file) and checks that each can be written. Returns one message per output that
// cannot be, naming it; empty when all can. Paths are absolute or from the working directory.
std::vector<std::string> prepareOutputs(const CaptureOptions& options);

// A text output written line by line.
struct TextOutput {
    OutputFile output;
    std::FILE* stream = nullptr;  // null when the option was not given
};

// Everything a run writes; each output is open only when its option was given.
struct Outputs {
    std::unique_ptr<VideoEncoder> video;
    OutputFile videoFile;
    std::unique_ptr<PngWriters> frames;  // --frames
    WavFile wav;
    TextOutput trace;
    TextOutput hashes;
    ContactSheet sheet;
};

// Each returns an empty string, or the message for the first failure. `music` is the sound of the
// whole stretch that is written; `standardOutput` is where -o - sends the video.
std::string openOutputs(const CaptureOptions& options, Outputs& outputs,
                        std::vector<std::int16_t> music, int standardOutput);
// One frame of the stretch that is written: its pixels as read back and the music of its step.
// `rgba` is room for the frame turned top row first, for the outputs that want it so.
std::string writeFrame(const CaptureOptions& options, Outputs& outputs, int frame,
                       const FramePixels& pixels, std::vector<std::uint8_t>& rgba,
                       const std::vector<std::int16_t>& music);
std::string writeTraceLine(const CaptureOptions& options, Outputs& outputs,
                           const std::string& line);
// Closes every output. After a `complete` run each output that was finished without a failure is
// renamed into place and the contact sheet is written; otherwise every output is removed and the
// encoder stopped.
std::string closeOutputs(const CaptureOptions& options, Outputs& outputs, bool complete);

// --- The demo's standard output (demo_output.cpp).

struct DemoOutput {
    int savedStdout = -1;  // the real standard output while the demo's is set aside
};

// Unless `verbose`, sends what the demo writes to standard output to /dev/null until
// `restoreDemoOutput`; when the video takes standard output (`videoToStandardOutput`), a verbose
// demo's lines go to standard error instead. Standard error is left as it is.
DemoOutput setAsideDemoOutput(bool verbose, bool videoToStandardOutput);
void restoreDemoOutput(DemoOutput& output);

// --- Interruption and unfinished work (unfinished.cpp).

// Blocks SIGINT, SIGTERM and SIGHUP in the threads the program starts from here on and waits for
// them in a thread of its own. On one, whatever the program is doing, the encoder is killed, the
// temporaries are removed, one line says how far the run got and what was not written, and the
// program ends with status 128 + the signal (130 for SIGINT, 143 for SIGTERM). Any other exit
// also kills the encoder and removes the temporaries. Call it before any other thread starts.
void watchForInterruption(bool quiet);

// What the line says: the frames the run presents, each file output's name and the frames folder
// (empty for none).
void planRun(int expectedFrames, const std::vector<std::string>& files,
             const std::string& framesFolder);
void noteFramesDone(int frames);
// Whether the progress bar's line is open, so that the line starts on a line of its own.
void noteProgressLineOpen(bool open);

// Temporaries and the encoder, known so that they can be removed and ended from anywhere.
void addTemporary(const std::string& temporary);
void removeTemporary(const std::string& temporary);
// Renames `temporary` (empty: written in place) to `target`; the output `name` is written from
// then on: a file output of the plan, or else a frame in the frames folder. Returns 0 or the
// rename's errno.
int moveIntoPlace(const std::string& temporary, const std::string& target,
                  const std::string& name);
void addChild(pid_t pid);
void forgetChild(pid_t pid);

// "WHAT at frame N of M", then the frames written to the frames folder and the file outputs not
// written, e.g. "interrupted at frame 9 of 60; 7 frames written to f; demo.mp4 not written".
std::string unfinishedSummary(const char* what);

// --- The run (run.cpp).

// Runs start-up on `target` and the whole timeline (up to `to`) with the music offline, writing
// every output the options ask for. Returns the program's exit status; messages go to stderr.
int runCapture(const CaptureOptions& options, sf::RenderTexture& target);
