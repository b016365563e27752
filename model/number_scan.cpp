// Numbers read as the C library's "%f" reads them, bit for bit, without its per-call cost.
#include "model/digit_runs.h"
#include "model/shared_text_scanner.h"
#include "model/text_blocks.h"

#include <fast_float/fast_float.h>

#include <cstdlib>
#include <string>
#include <system_error>

static bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static bool startsWithNoCase(const char* p, const char* end, const char* word) {
    for (; *word; ++p, ++word)
        if (p >= end || (*p | 0x20) != *word)
            return false;
    return true;
}

static bool isExponentMark(char c) {
    return (c | 0x20) == 'e';
}

static bool hasHexPrefix(const char* digits, const char* end) {
    return end - digits >= 2 && digits[0] == '0' && (digits[1] | 0x20) == 'x';
}

// Hexadecimal numbers, infinities and NaNs are rare in model files: the library reads them,
// over the same text a "%f" would take.
static const char* scanSpecialFloat(const char* p, const char* digits, const char* end,
                                    float* value) {
    bool hex = hasHexPrefix(digits, end);
    if (hex &&
        !(digits + 2 < end && (isHexDigit(digits[2]) ||
                               (digits[2] == '.' && digits + 3 < end && isHexDigit(digits[3])))))
        return nullptr;
    if (!hex && !startsWithNoCase(digits, end, "inf") && !startsWithNoCase(digits, end, "nan"))
        return nullptr;
    std::string text(p, skipToken(p, end));
    char* stop = nullptr;
    *value = std::strtof(text.c_str(), &stop);
    return stop == text.c_str() ? nullptr : p + (stop - text.c_str());
}

// A decimal number that ends in an exponent mark without digits ("1e", "2.5e+"): "%f" takes
// the mark and its sign along, and converts what comes before them. The library converts the
// same text.
static const char* scanDecimalWithBareExponent(const char* p, const char* digits, const char* end,
                                               float* value) {
    const char* s = digits;
    bool anyDigit = false;
    for (; s < end && isDigit(*s); ++s)
        anyDigit = true;
    if (s < end && *s == '.')
        for (++s; s < end && isDigit(*s); ++s)
            anyDigit = true;
    if (!anyDigit)
        return nullptr;
    if (s < end && isExponentMark(*s)) {
        ++s;
        if (s < end && (*s == '+' || *s == '-'))
            ++s;
        while (s < end && isDigit(*s))
            ++s;
    }
    std::string text(p, s);
    *value = std::strtof(text.c_str(), nullptr);
    return s;
}

static const uint32_t powersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
};
static const float floatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f};

// The shape of nearly every number in a model file: up to eight digits, perhaps a point and up to
// eight more, no exponent, its end found from a mask of the digits before any is read. When the
// digits as one integer m are at most 2^24 they, and 10^k for the k digits after the point, are
// floats exactly, and one division rounds m / 10^k correctly, as strtof does. Returns null,
// storing nothing, for any other shape or number, and near the end of the text.
static const char* scanShortDecimal(const char* digits, const char* end, float* magnitude) {
    // A mask of 16 bytes, a fraction read from byte 9.
    if (end - digits < 17)
        return nullptr;
    uint32_t digitBits = digitsOf16(digits);
    int integerLength = __builtin_ctz(~digitBits);
    if (integerLength > 8)
        return nullptr;
    const char* s = digits + integerLength;
    int fractionLength = 0;
    if (*s == '.') {
        fractionLength = __builtin_ctz(~digitBits >> (integerLength + 1));
        if (integerLength + 1 + fractionLength >= 16 || fractionLength > 8)
            return nullptr;
        s += 1 + fractionLength;
    }
    if (integerLength + fractionLength == 0 || isExponentMark(*s))
        return nullptr;
    uint64_t m = uint64_t(digitsValue(digits, integerLength)) * powersOfTen[fractionLength] +
                 digitsValue(digits + integerLength + 1, fractionLength);
    if (m > (uint32_t(1) << 24))
        return nullptr;
    *magnitude = static_cast<float>(m) / floatPowersOfTen[fractionLength];
    return s;
}

// Decimal text is converted by fast_float, correctly rounded as the C library's strtof rounds
// it. The sign is taken here, because fast_float refuses a leading '+'; negating a float is
// exact. An exponent mark that fast_float leaves behind had no digits, and "%f" takes it too.
const char* scanFloat(const char* p, const char* end, float* value) {
    const char* digits = p;
    bool negative = false;
    if (digits < end && (*digits == '+' || *digits == '-'))
        negative = *digits++ == '-';
    if (digits >= end)
        return nullptr;
    if ((!isDigit(*digits) && *digits != '.') || hasHexPrefix(digits, end))
        return scanSpecialFloat(p, digits, end, value);
    float magnitude = 0.0f;
    if (textBlockPath() != TextBlockPath::Scalar) {
        if (const char* next = scanShortDecimal(digits, end, &magnitude)) {
            *value = negative ? -magnitude : magnitude;
            return next;
        }
    }
    fast_float::from_chars_result result = fast_float::from_chars(digits, end, magnitude);
    if (result.ec != std::errc())
        return nullptr;
    if (result.ptr < end && isExponentMark(*result.ptr))
        return scanDecimalWithBareExponent(p, digits, end, value);
    *value = negative ? -magnitude : magnitude;
    return result.ptr;
}
