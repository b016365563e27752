// A check that an XM file holds every byte its headers announce. libopenmpt plays a cut-off XM
// file as far as it goes, with silent samples and missing patterns; the player refuses it instead.
#include "platform/bassmod_parts.h"

#include <cstring>

namespace {

// Reads little-endian numbers at an offset, failing instead of reading past the end.
struct Reader {
    const std::vector<char>& bytes;
    bool ok = true;

    std::uint64_t number(std::uint64_t at, int size) {
        if (at + static_cast<std::uint64_t>(size) > bytes.size()) {
            ok = false;
            return 0;
        }
        std::uint64_t value = 0;
        for (int i = size - 1; i >= 0; --i)
            value =
                value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::uint64_t>(i)]);
        return value;
    }
};

const char xmSignature[] = "Extended Module: ";
constexpr std::uint64_t adpcmPacking = 0xAD;  // sample data packed to 4 bits per frame

}  // namespace

// The bytes of sample data that the sample header at `header` announces.
static std::uint64_t sampleDataSize(Reader& in, std::uint64_t header) {
    const std::uint64_t length = in.number(header, 4);
    return in.number(header + 17, 1) == adpcmPacking ? 16 + (length + 1) / 2 : length;
}

// Sample data follows all of an instrument's sample headers; returns the offset after it.
// Headers of size 0 all read the same bytes, so they are counted rather than read one by one:
// a file of a few hundred bytes could otherwise ask for billions of reads.
static std::uint64_t skipSamples(Reader& in, std::uint64_t at, std::uint64_t count,
                                 std::uint64_t headerSize) {
    if (headerSize == 0)
        return at + count * sampleDataSize(in, at);
    std::uint64_t data = 0;
    for (std::uint64_t i = 0; i < count && in.ok; ++i)
        data += sampleDataSize(in, at + i * headerSize);
    return at + count * headerSize + data;
}

static std::uint64_t skipInstrument(Reader& in, std::uint64_t at) {
    const std::uint64_t size = in.number(at, 4);
    const std::uint64_t samples = in.number(at + 27, 2);
    if (samples == 0)
        return at + size;
    const std::uint64_t sampleHeaderSize = in.number(at + 29, 4);
    return skipSamples(in, at + size, samples, sampleHeaderSize);
}

// OpenMPT's song extension block may follow the instruments: "STPM", then fields of a four-byte
// code, a 16-bit size and that many bytes, to the end of the file. A field cut short means the
// file was cut. Returns the offset after the block, or `at` when none starts there.
static std::uint64_t skipSongExtensions(Reader& in, std::uint64_t at) {
    const char magic[] = "STPM";
    if (at + 4 > in.bytes.size() || std::memcmp(in.bytes.data() + at, magic, 4) != 0)
        return at;
    at += 4;
    while (in.ok && at < in.bytes.size())
        at += 6 + in.number(at + 4, 2);
    return at;
}

bool xmFileComplete(const std::vector<char>& bytes) {
    const std::size_t signatureLength = sizeof xmSignature - 1;
    if (bytes.size() < signatureLength || std::memcmp(bytes.data(), xmSignature, signatureLength))
        return true;
    Reader in{bytes};
    const std::uint64_t patterns = in.number(70, 2);
    const std::uint64_t instruments = in.number(72, 2);
    std::uint64_t at = 60 + in.number(60, 4);
    for (std::uint64_t i = 0; i < patterns && in.ok; ++i)
        at += in.number(at, 4) + in.number(at + 7, 2);
    for (std::uint64_t i = 0; i < instruments && in.ok; ++i)
        at = skipInstrument(in, at);
    if (in.ok && at <= bytes.size())
        at = skipSongExtensions(in, at);
    return in.ok && at <= bytes.size();
}
