// Opening, feeding and closing every output a run writes.
#include "tools/capture/capture.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

std::string openOutputs(const CaptureOptions& options, Outputs& outputs,
                        std::vector<std::int16_t> music) {
    if (!options.framesFolder.empty()) {
        std::error_code failure;
        std::filesystem::create_directories(options.framesFolder, failure);
        if (failure)
            return "cannot make the frames folder " + options.framesFolder + ": " +
                   failure.message();
        outputs.frames = std::make_unique<PngWriters>();
        startPngWriters(*outputs.frames, options.width, options.height);
    }
    if (!options.tracePath.empty()) {
        errno = 0;
        outputs.trace = std::fopen(options.tracePath.c_str(), "w");
        if (!outputs.trace)
            return writeError(options.tracePath);
    }
    if (!options.hashesPath.empty()) {
        errno = 0;
        outputs.hashes = std::fopen(options.hashesPath.c_str(), "w");
        if (!outputs.hashes)
            return writeError(options.hashesPath);
    }
    if (!options.audioPath.empty()) {
        std::string error = openWav(outputs.wav, options.audioPath);
        if (!error.empty())
            return error;
    }
    if (!options.videoPath.empty()) {
        outputs.video = std::make_unique<VideoEncoder>();
        std::string error = startEncoder(*outputs.video, options.videoPath, options.width,
                                         options.height, options.fps, options.encoder,
                                         std::move(music));
        if (!error.empty()) {
            outputs.video.reset();
            return error;
        }
    }
    if (!options.contactSheetPath.empty())
        outputs.sheet = makeContactSheet(options.width, options.height);
    return "";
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
    if (!options.framesFolder.empty() || outputs.hashes)
        topDownOpaque(pixels, rgba);
    if (outputs.hashes) {
        errno = 0;
        const std::string line = frameHashLine(frame, rgba);
        if (std::fputs(line.c_str(), outputs.hashes) < 0 || std::ferror(outputs.hashes))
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
    if (outputs.trace &&
        (std::fputs(line.c_str(), outputs.trace) < 0 || std::ferror(outputs.trace)))
        return writeError(options.tracePath);
    return "";
}

// Closes everything, also after a failure; returns the first failure of the closing itself.
std::string closeOutputs(const CaptureOptions& options, Outputs& outputs, bool complete) {
    std::string error;
    auto keepFirst = [&error](std::string failure) {
        if (error.empty())
            error = std::move(failure);
    };
    if (outputs.video)
        keepFirst(finishEncoder(*outputs.video));
    outputs.video.reset();
    if (outputs.frames)
        keepFirst(finishPngWriters(*outputs.frames));
    outputs.frames.reset();
    if (outputs.wav.file)
        keepFirst(closeWav(outputs.wav));
    if (outputs.trace) {
        errno = 0;
        if (std::fclose(outputs.trace) != 0)
            keepFirst(writeError(options.tracePath));
        outputs.trace = nullptr;
    }
    if (outputs.hashes) {
        errno = 0;
        if (std::fclose(outputs.hashes) != 0)
            keepFirst(writeError(options.hashesPath));
        outputs.hashes = nullptr;
    }
    if (complete && !options.contactSheetPath.empty())
        keepFirst(writeContactSheet(outputs.sheet, options.contactSheetPath));
    return error;
}
