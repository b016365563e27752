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

// The block's field codes are capital letters, digits and dots ("SPA.", "DTFR"). Bytes that
// cannot begin one are not a field cut short but whatever a tool appended after the block, which
// libopenmpt skips (it stops at a code byte above 0x7f and ignores a field it does not know).
static bool beginsFieldCode(const std::vector<char>& bytes, std::uint64_t at) {
    for (std::uint64_t i = at; i < at + 4 && i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'))
            return false;
    }
    return true;
}

// An ID3v1 tag as tools append it: "TAG" and 125 more bytes, ending the file.
static bool isTagTail(const std::vector<char>& bytes, std::uint64_t at) {
    return bytes.size() - at == 128 && std::memcmp(bytes.data() + at, "TAG", 3) == 0;
}

// Whether the bytes after the last instrument's samples, from `at`, are whole. OpenMPT's song
// extension block may come there: "STPM", then fields of a four-byte code, a 16-bit size and that
// many bytes. libopenmpt reads the fields while a whole one is left and ignores what follows, so
// bytes after the block (a tag, a line of text, anything) play as well as none. A file cut short
// ends inside the magic or inside a field: a field that runs past the end is taken for one, unless
// its code cannot be a field's or it is the start of an ID3v1 tag. Without the block, what follows
// is left to the library.
static bool songExtensionsComplete(const std::vector<char>& bytes, std::uint64_t at) {
    const char magic[] = "STPM";
    const std::uint64_t size = bytes.size();
    if (size - at < 4)
        return std::memcmp(bytes.data() + at, magic, size - at) != 0 || at == size;
    if (std::memcmp(bytes.data() + at, magic, 4) != 0)
        return true;
    Reader in{bytes};
    for (at += 4; at < size; at += 6 + in.number(at + 4, 2)) {
        if (!beginsFieldCode(bytes, at) || isTagTail(bytes, at))
            return true;
        if (size - at < 6 || at + 6 + in.number(at + 4, 2) > size)
            return false;
    }
    return true;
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
    return in.ok && at <= bytes.size() && songExtensionsComplete(bytes, at);
}
