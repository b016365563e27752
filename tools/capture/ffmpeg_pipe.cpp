// ffmpeg as the video encoder: frames on its standard input, the music on a second pipe.
#include "tools/capture/capture.h"

#include "platform/bassmod.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string folder = end > start ? folders.substr(start, end - start) : ".";
        const std::string candidate = folder + "/" + name;
        struct stat info;
        if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

// The frames come bottom row first, as OpenGL reads them back: ffmpeg's vflip turns them the right
// way up by walking the rows backwards, without a copy, and the conversion to YUV drops the alpha
// that blending left. The container is named, since a temporary's name does not show it. An MP4
// or MOV moves its index to the front at the end (faststart), which needs a file to seek in; on a
// stream it is cut into fragments instead, each with its own index.
static std::vector<std::string> ffmpegArguments(const std::string& program,
                                                const VideoTarget& target, unsigned width,
                                                unsigned height, int fps,
                                                const EncoderSettings& settings) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    std::vector<std::string> arguments = {
        program, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
        "-f", "rawvideo", "-pix_fmt", "rgba", "-s", size, "-r", std::to_string(fps),
        "-thread_queue_size", "64", "-probesize", "32", "-analyzeduration", "0", "-i", "pipe:0",
        "-f", "s16le", "-ar", std::to_string(bassmodRate), "-ac", "2",
        "-thread_queue_size", "1024", "-probesize", "32", "-analyzeduration", "0", "-i", "pipe:3",
        "-map", "0:v", "-map", "1:a",
        "-vf", "vflip",
        "-c:v", "libx264", "-preset", settings.preset, "-crf", std::to_string(settings.crf),
        "-pix_fmt", "yuv420p", "-c:a", "aac", "-b:a", "192k", "-af", "apad", "-shortest"};
    const bool streamed = target.output->streamed;
    if (target.container != "matroska")
        arguments.insert(arguments.end(),
                         {"-movflags", streamed ? "frag_keyframe+empty_moov" : "+faststart"});
    // "file:" keeps ffmpeg from reading a protocol into a name with a colon.
    arguments.insert(arguments.end(), {"-f", target.container,
                                       streamed ? "pipe:1" : "file:" + target.output->written});
    return arguments;
}

// Writes every byte, retrying short writes; false once the reader has gone.
static bool writeAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Once ffmpeg stops reading, the rest of the music is dropped.
static void writeMusicAndClose(VideoEncoder& encoder) {
    writeAll(encoder.audioPipe, encoder.music.data(), encoder.music.size() * sizeof encoder.music[0]);
    close(encoder.audioPipe);
}

// ffmpeg's messages are collected rather than written over the progress bar; they are shown
// once the bar's line has ended.
static void collectMessages(VideoEncoder& encoder) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(encoder.messagePipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        encoder.messages.append(buffer, static_cast<std::size_t>(got));
    }
    close(encoder.messagePipe);
}

// ffmpeg's messages, one line each after the prefix "ffmpeg: ", or an empty string.
static std::string ffmpegLines(const std::string& messages) {
    std::string lines;
    std::size_t start = 0;
    while (start < messages.size()) {
        std::size_t end = messages.find('\n', start);
        if (end == std::string::npos)
            end = messages.size();
        if (end > start)
            lines += "\nffmpeg: " + messages.substr(start, end - start);
        start = end + 1;
    }
    return lines;
}

// ffmpeg gets a process group of its own, so that Ctrl-C in a terminal reaches only
// velkor-capture, and none of the signals velkor-capture keeps blocked for its watching thread.
static pid_t spawnFfmpeg(const std::vector<std::string>& arguments, int videoRead, int audioRead,
                         int messageWrite, int outputFd) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, videoRead, 0);
    if (outputFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    posix_spawn_file_actions_adddup2(&actions, messageWrite, 2);
    posix_spawn_file_actions_adddup2(&actions, audioRead, 3);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        errno = failed;
        return -1;
    }
    addChild(pid);
    return pid;
}

std::string startEncoder(VideoEncoder& encoder, const VideoTarget& target, unsigned width,
                         unsigned height, int fps, const EncoderSettings& settings,
                         std::vector<std::int16_t> music) {
    const std::string program = findOnPath("ffmpeg");
    if (program.empty())
        return "cannot find the ffmpeg program on PATH; it writes the video (Debian package "
               "ffmpeg)";
    // The pipes close on exec, so ffmpeg holds only the ends it is given.
    int video[2], audio[2], message[2];
    if (pipe2(video, O_CLOEXEC) != 0 || pipe2(audio, O_CLOEXEC) != 0 ||
        pipe2(message, O_CLOEXEC) != 0)
        return std::string("cannot make a pipe to ffmpeg: ") + std::strerror(errno);
    const pid_t pid =
        spawnFfmpeg(ffmpegArguments(program, target, width, height, fps, settings), video[0],
                    audio[0], message[1], target.output->streamed ? target.output->fd : -1);
    const int spawnError = errno;
    close(video[0]);
    close(audio[0]);
    close(message[1]);
    if (pid < 0) {
        close(video[1]);
        close(audio[1]);
        close(message[0]);
        return "cannot start " + program + ": " + std::strerror(spawnError);
    }
    encoder.path = target.output->path;
    encoder.pid = pid;
    encoder.videoPipe = video[1];
    encoder.audioPipe = audio[1];
    encoder.music = std::move(music);
    encoder.messagePipe = message[0];
    encoder.audioWriter = std::thread(writeMusicAndClose, std::ref(encoder));
    encoder.messageReader = std::thread(collectMessages, std::ref(encoder));
    return "";
}

bool writeVideoFrame(VideoEncoder& encoder, const FramePixels& pixels) {
    return writeAll(encoder.videoPipe, pixels.bottomUp,
                    static_cast<std::size_t>(pixels.width) * pixels.height * 4);
}

// Closes the frames' pipe and waits for ffmpeg and the threads that feed and read it.
static int waitForEncoder(VideoEncoder& encoder) {
    close(encoder.videoPipe);
    encoder.audioWriter.join();
    int status = 0;
    while (waitpid(encoder.pid, &status, 0) < 0 && errno == EINTR) {
    }
    forgetChild(encoder.pid);
    encoder.messageReader.join();
    return status;
}

std::string finishEncoder(VideoEncoder& encoder) {
    const int status = waitForEncoder(encoder);
    const std::string said = ffmpegLines(encoder.messages);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        if (!said.empty())
            std::fprintf(stderr, "%s\n", said.c_str() + 1);
        return "";
    }
    if (WIFEXITED(status))
        return "ffmpeg failed (exit status " + std::to_string(WEXITSTATUS(status)) +
               ") writing " + encoder.path + said;
    return "ffmpeg ended by signal " + std::to_string(WTERMSIG(status)) + " writing " +
           encoder.path + said;
}

void stopEncoder(VideoEncoder& encoder) {
    kill(encoder.pid, SIGKILL);
    waitForEncoder(encoder);
}
