// The music as a WAV file, written as it is rendered; the header's sizes are filled in at the end.
#include "tools/capture/capture.h"

#include "platform/bassmod.h"

#include <algorithm>
#include <cerrno>

// Interleaved stereo of 16-bit samples; wav.samples counts single 16-bit values, both channels
// together.
static constexpr std::uint32_t channels = 2;
static constexpr std::uint32_t bytesPerSample = 2;
static constexpr long headerBytes = 44;

// Low byte first: 16 over 4 bytes gives 16, 0, 0, 0.
static void putLittleEndian(std::uint8_t* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The RIFF header of a PCM file whose data holds `dataBytes` bytes.
static void makeHeader(std::uint8_t (&header)[headerBytes], std::uint32_t dataBytes) {
    const std::uint8_t tags[][4] = {{'R', 'I', 'F', 'F'}, {'W', 'A', 'V', 'E'},
                                    {'f', 'm', 't', ' '}, {'d', 'a', 't', 'a'}};
    std::copy_n(tags[0], 4, header);
    // The RIFF size counts what follows its own 8 bytes: the 36 remaining header bytes plus the
    // data.
    putLittleEndian(header + 4, 36 + dataBytes, 4);
    std::copy_n(tags[1], 4, header + 8);
    std::copy_n(tags[2], 4, header + 12);
    // The fmt chunk of plain PCM is 16 bytes long.
    putLittleEndian(header + 16, 16, 4);
    putLittleEndian(header + 20, 1, 2);  // integer PCM
    putLittleEndian(header + 22, channels, 2);
    putLittleEndian(header + 24, bassmodRate, 4);
    // Byte rate and block align: each stereo frame takes 4 bytes.
    putLittleEndian(header + 28, bassmodRate * channels * bytesPerSample, 4);
    putLittleEndian(header + 32, channels * bytesPerSample, 2);
    putLittleEndian(header + 34, 8 * bytesPerSample, 2);
    std::copy_n(tags[3], 4, header + 36);
    putLittleEndian(header + 40, dataBytes, 4);
}

static std::string writeHeader(WavFile& wav) {
    std::uint8_t header[headerBytes];
    makeHeader(header, static_cast<std::uint32_t>(wav.samples * bytesPerSample));
    errno = 0;
    // The header is written at offset 0 twice: at open with no data, which leaves the stream where
    // the samples go, and at close with the real size.
    if (std::fseek(wav.file, 0, SEEK_SET) != 0 ||
        std::fwrite(header, 1, headerBytes, wav.file) != headerBytes)
        return writeError(wav.output.path);
    return "";
}

std::string openWav(WavFile& wav, const std::string& path) {
    std::string error = openOutputFile(wav.output, path);
    if (!error.empty())
        return error;
    errno = 0;
    wav.file = fdopen(wav.output.fd, "wb");
    if (!wav.file)
        return writeError(path);
    wav.output.fd = -1;  // closed with the stream
    return writeHeader(wav);
}

std::string appendWav(WavFile& wav, const std::vector<std::int16_t>& samples) {
    // WAV is little-endian, as is every machine the demo runs on.
    errno = 0;
    // fwrite counts whole samples, so a short write shows as a count below samples.size(); ferror
    // catches an error from an earlier buffered write.
    if (std::fwrite(samples.data(), bytesPerSample, samples.size(), wav.file) != samples.size() ||
        std::ferror(wav.file))
        return writeError(wav.output.path);
    wav.samples += samples.size();
    return "";
}

std::string closeWav(WavFile& wav, bool keep) {
    // Only a kept file gets its final sizes; fclose still runs, and a dropped file's close error
    // is not returned.
    std::string error = keep && wav.file ? writeHeader(wav) : "";
    errno = 0;
    if (wav.file && std::fclose(wav.file) != 0 && error.empty())
        error = writeError(wav.output.path);
    wav.file = nullptr;
    if (keep && error.empty())
        return keepOutputFile(wav.output);
    dropOutputFile(wav.output);
    return keep ? error : "";
}
