// Opening, feeding and closing every output a run writes.
#include "tools/capture/capture.h"

#include "platform/printable_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

static std::string openText(TextOutput& text, const std::string& path) {
    std::string error = openOutputFile(text.output, path);
    if (!error.empty())
        return error;
    errno = 0;
    text.stream = fdopen(text.output.fd, "w");
    if (!text.stream)
        return writeError(path);
    text.output.fd = -1;  // closed with the stream
    return "";
}

// Standard output is the caller's copy of it: the demo's own standard output is set aside.
static std::string openVideo(const CaptureOptions& options, Outputs& outputs,
                             std::vector<std::int16_t> music, int standardOutput) {
    if (options.videoPath == "-") {
        streamOutputFile(outputs.videoFile, "standard output",
                         fcntl(standardOutput, F_DUPFD_CLOEXEC, 0));
    } else {
        std::string error = openOutputFile(outputs.videoFile, options.videoPath);
        if (!error.empty())
            return error;
    }
    // ffmpeg opens a file by its name itself, and gets a stream as its standard output; either
    // way the file is ffmpeg's alone from here on, so that a stream's reader sees its end when
    // ffmpeg ends.
    if (!outputs.videoFile.streamed) {
        close(outputs.videoFile.fd);
        outputs.videoFile.fd = -1;
    }
    outputs.video = std::make_unique<VideoEncoder>();
    std::string error = startEncoder(
        *outputs.video, {&outputs.videoFile, videoContainer(options.videoPath)}, options.width,
        options.height, options.fps, options.encoder, std::move(music));
    if (!error.empty())
        outputs.video.reset();
    if (outputs.videoFile.fd >= 0)
        close(outputs.videoFile.fd);
    outputs.videoFile.fd = -1;
    return error;
}

// ffmpeg starts last, once every file is open, so that a failure before it leaves none behind.
std::string openOutputs(const CaptureOptions& options, Outputs& outputs,
                        std::vector<std::int16_t> music, int standardOutput) {
    if (!options.framesFolder.empty()) {
        std::error_code failure;
        std::filesystem::create_directories(options.framesFolder, failure);
        if (failure)
            return "cannot make the frames folder " + printableText(options.framesFolder) + ": " +
                   failure.message();
        outputs.frames = std::make_unique<PngWriters>();
        startPngWriters(*outputs.frames, options.width, options.height);
    }
    std::string error;
    if (!options.tracePath.empty() && error.empty())
        error = openText(outputs.trace, options.tracePath);
    if (!options.hashesPath.empty() && error.empty())
        error = openText(outputs.hashes, options.hashesPath);
    if (!options.audioPath.empty() && error.empty())
        error = openWav(outputs.wav, options.audioPath);
    if (!options.videoPath.empty() && error.empty())
        error = openVideo(options, outputs, std::move(music), standardOutput);
    if (!options.contactSheetPath.empty())
        outputs.sheet = makeContactSheet(options.width, options.height);
    return error;
}

std::string writeFrame(const CaptureOptions& options, Outputs& outputs, int frame,
                       const FramePixels& pixels, std::vector<std::uint8_t>& rgba,
                       const std::vector<std::int16_t>& music) {
    if (outputs.video) {
        if (!writeVideoFrame(*outputs.video, pixels)) {
            std::string error = finishEncoder(*outputs.video);
            outputs.video.reset();
            return error.empty() ? "ffmpeg stopped reading frames for " + options.videoPath : error;
        }
    }
    if (!options.framesFolder.empty() || outputs.hashes.stream)
        topDownOpaque(pixels, rgba);
    if (outputs.hashes.stream) {
        errno = 0;
        const std::string line = frameHashLine(frame, rgba);
        if (std::fputs(line.c_str(), outputs.hashes.stream) < 0 ||
            std::ferror(outputs.hashes.stream))
            return writeError(options.hashesPath);
    }
    // Last, since the writers take the pixels.
    if (outputs.frames) {
        std::string error =
            queuePng(*outputs.frames, frameFileName(options.framesFolder, frame), rgba);
        if (!error.empty())
            return error;
    }
    if (outputs.wav.file)
        return appendWav(outputs.wav, music);
    return "";
}

std::string writeTraceLine(const CaptureOptions& options, Outputs& outputs,
                           const std::string& line) {
    errno = 0;
    if (outputs.trace.stream && (std::fputs(line.c_str(), outputs.trace.stream) < 0 ||
                                 std::ferror(outputs.trace.stream)))
        return writeError(options.tracePath);
    return "";
}

// Closes the stream; a complete output is kept, else removed. Returns the first failure.
static std::string closeText(TextOutput& text, bool keep) {
    errno = 0;
    const bool closed = !text.stream || std::fclose(text.stream) == 0;
    text.stream = nullptr;
    if (keep && !closed) {
        const std::string error = writeError(text.output.path);
        dropOutputFile(text.output);
        return error;
    }
    if (keep)
        return keepOutputFile(text.output);
    dropOutputFile(text.output);
    return "";
}

// A video that will not be kept is not finished: ffmpeg is stopped at once.
static std::string closeVideo(Outputs& outputs, bool keep) {
    if (!outputs.video) {
        dropOutputFile(outputs.videoFile);
        return "";
    }
    std::string error;
    if (keep)
        error = finishEncoder(*outputs.video);
    else
        stopEncoder(*outputs.video);
    outputs.video.reset();
    if (keep && error.empty())
        return keepOutputFile(outputs.videoFile);
    dropOutputFile(outputs.videoFile);
    return error;
}

// Closes everything, also after a failure; returns the first failure of the closing itself.
std::string closeOutputs(const CaptureOptions& options, Outputs& outputs, bool complete) {
    std::string error;
    auto keepFirst = [&error](std::string failure) {
        if (error.empty())
            error = std::move(failure);
    };
    keepFirst(closeVideo(outputs, complete));
    if (outputs.frames)
        keepFirst(finishPngWriters(*outputs.frames));
    outputs.frames.reset();
    keepFirst(closeWav(outputs.wav, complete));
    keepFirst(closeText(outputs.trace, complete));
    keepFirst(closeText(outputs.hashes, complete));
    if (complete && !options.contactSheetPath.empty())
        keepFirst(writeContactSheet(outputs.sheet, options.contactSheetPath));
    return error;
}
