// Text scanning for the model and material readers: tokens, lines and numbers read as the C
// library's "%f" and "%d" read them, without the library's per-call cost.
#include "model/text_scanner.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

static bool startsWithNoCase(const char* p, const char* end, const char* word) {
    for (; *word; ++p, ++word)
        if (p >= end || (*p | 0x20) != *word) return false;
    return true;
}

// Converts exactly the text [p, numberEnd) with strtof, as the C library's "%f" does.
static void convertWithLibrary(const char* p, const char* numberEnd, float* value) {
    std::string text(p, numberEnd);
    *value = std::strtof(text.c_str(), nullptr);
}

// Hexadecimal numbers, infinities and NaNs are rare in model files: the library reads them,
// over the same text a "%f" would take.
static const char* scanSpecialFloat(const char* p, const char* digits, const char* end,
                                    float* value) {
    bool hex = digits + 1 < end && digits[0] == '0' && (digits[1] | 0x20) == 'x';
    if (hex && !(digits + 2 < end && (isHexDigit(digits[2]) ||
                                      (digits[2] == '.' && digits + 3 < end &&
                                       isHexDigit(digits[3])))))
        return nullptr;
    if (!hex && !startsWithNoCase(digits, end, "inf") && !startsWithNoCase(digits, end, "nan"))
        return nullptr;
    std::string text(p, skipToken(p, end));
    char* stop = nullptr;
    *value = std::strtof(text.c_str(), &stop);
    return stop == text.c_str() ? nullptr : p + (stop - text.c_str());
}

static const double powersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A double that lies exactly halfway between two floats (or in the float subnormal range)
// cannot be narrowed without knowing which side of it the exact decimal value lies.
static bool narrowingIsAmbiguous(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ff;
    return exponent < 1023 - 126 || (bits & 0x1fffffff) == 0x10000000;
}

// Appends the digits at `p` to `mantissa`, which wraps when they are too many. Returns the
// position after them.
static inline const char* appendDigits(const char* p, const char* end, uint64_t* mantissa) {
    for (; p < end && isDigit(*p); ++p)
        *mantissa = *mantissa * 10 + static_cast<unsigned>(*p - '0');
    return p;
}

// The doubles nearest to 10^-k, each within half a unit in the last place of the exact power.
static const double negativePowersOfTen[] = {1e0,   1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,
                                             1e-7,  1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13,
                                             1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19};

// Whether a double within two units in its last place of an exact value may narrow to another
// float than that value would: when it lies in the float subnormal range, or within a margin of
// a point halfway between two floats (where the low 29 of its 52 fraction bits read 2^28).
static bool narrowingMayDiffer(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    unsigned exponent = static_cast<unsigned>(bits >> 52) & 0x7ff;
    const uint64_t halfway = 0x10000000, margin = 8;
    return exponent < 1023 - 126 || (bits & 0x1fffffff) - (halfway - margin) <= 2 * margin;
}

// The shape nearly every number in a model file has: an optional sign, digits, perhaps a point
// and more digits, at most 19 digits in all and no exponent. Such a number is an integer m that
// a double holds exactly, times 10^-k. A multiplication by the double nearest to 10^-k rounds
// twice, each time by at most half a unit in the last place, so the product lies within two
// units of the exact value: it narrows to the same float unless it is near a halfway point.
// Returns null, storing nothing, for any other shape or when that is not certain; scanFloat
// then reads the number in full.
static const char* scanPlainDecimal(const char* p, const char* end, float* value) {
    const char* s = p;
    bool negative = false;
    if (s < end && (*s == '+' || *s == '-')) negative = *s++ == '-';
    uint64_t mantissa = 0;  // wraps past 19 digits, which are refused below
    const char* digits = s;
    s = appendDigits(s, end, &mantissa);
    const char* integerEnd = s;
    const char* fraction = s;
    if (s < end && *s == '.') {
        fraction = ++s;
        s = appendDigits(s, end, &mantissa);
    }
    long count = (integerEnd - digits) + (s - fraction);
    // An exponent mark, or an x after a leading 0, makes the number longer than its digits.
    bool continues = s < end && ((*s | 0x20) == 'e' || (*s | 0x20) == 'x');
    if (count == 0 || count > 19 || continues || mantissa > (uint64_t(1) << 53)) return nullptr;
    if (mantissa == 0) {
        *value = negative ? -0.0f : 0.0f;
        return s;
    }
    double d = static_cast<double>(mantissa) * negativePowersOfTen[s - fraction];
    if (narrowingMayDiffer(d)) return nullptr;
    *value = static_cast<float>(negative ? -d : d);
    return s;
}

// The digits of a decimal number read so far: at most 19 significant ones in the mantissa.
struct DecimalDigits {
    uint64_t mantissa = 0;
    int significant = 0;
    int64_t exponent = 0;
    bool anyDigit = false;
    bool exact = true;  // false when more digits came than the mantissa holds
};

// Reads a run of digits into `digits`; after the decimal point (`fraction`) each digit kept,
// and each leading zero, lowers the exponent by one.
static const char* readDigits(const char* s, const char* end, bool fraction,
                              DecimalDigits& digits) {
    for (; s < end && isDigit(*s); ++s) {
        digits.anyDigit = true;
        if (digits.mantissa == 0 && *s == '0') {
            digits.exponent -= fraction ? 1 : 0;
            continue;
        }
        if (digits.significant == 19) {
            digits.exact = false;
            continue;
        }
        digits.mantissa = digits.mantissa * 10 + static_cast<unsigned>(*s - '0');
        ++digits.significant;
        digits.exponent -= fraction ? 1 : 0;
    }
    return s;
}

const char* scanFloat(const char* p, const char* end, float* value) {
    if (const char* next = scanPlainDecimal(p, end, value)) return next;
    const char* s = p;
    bool negative = false;
    if (s < end && (*s == '+' || *s == '-')) negative = *s++ == '-';
    if (s >= end) return nullptr;
    bool hexPrefix = s + 1 < end && s[0] == '0' && (s[1] | 0x20) == 'x';
    if ((!isDigit(*s) && *s != '.') || hexPrefix) return scanSpecialFloat(p, s, end, value);

    DecimalDigits digits;
    s = readDigits(s, end, false, digits);
    if (s < end && *s == '.') s = readDigits(s + 1, end, true, digits);
    if (!digits.anyDigit) return nullptr;
    const uint64_t mantissa = digits.mantissa;
    int64_t exponent = digits.exponent;
    if (s < end && (*s == 'e' || *s == 'E')) {
        // The C library takes the exponent mark, and its sign, even with no digits after them.
        ++s;
        bool negativeExponent = false;
        if (s < end && (*s == '+' || *s == '-')) negativeExponent = *s++ == '-';
        int64_t written = 0;
        for (; s < end && isDigit(*s); ++s)
            if (written < 100000) written = written * 10 + (*s - '0');
        exponent += negativeExponent ? -written : written;
    }

    if (mantissa == 0) {
        *value = negative ? -0.0f : 0.0f;
        return s;
    }
    if (digits.exact && mantissa <= (uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
        double d = static_cast<double>(mantissa);
        d = exponent >= 0 ? d * powersOfTen[exponent] : d / powersOfTen[-exponent];
        if (!narrowingIsAmbiguous(d)) {
            *value = static_cast<float>(negative ? -d : d);
            return s;
        }
    }
    convertWithLibrary(p, s, value);
    return s;
}

unsigned lineNumberAt(const char* begin, const char* p) {
    unsigned line = 1;
    for (const char* s = begin; (s = static_cast<const char*>(
                                     std::memchr(s, '\n', static_cast<size_t>(p - s))));
         ++s)
        ++line;
    return line;
}

char* copyRestOfLine(const char* p, const char* end, const char** next) {
    const char* lineEnd = skipLine(p, end);
    size_t length = static_cast<size_t>(lineEnd - p);
    bool crlf = length >= 2 && lineEnd[-1] == '\n' && lineEnd[-2] == '\r';
    if (crlf) --length;
    char* text = static_cast<char*>(std::malloc(length + 1));
    std::memcpy(text, p, length);
    if (crlf) text[length - 1] = '\n';
    text[length] = '\0';
    *next = lineEnd;
    return text;
}

char* nameFromLine(const char* text) {
    const char* end = text + std::strlen(text);
    const char* first = skipSpace(text, end);
    if (first == end) return strdup(text);
    const char* firstEnd = skipToken(first, end);
    const char* second = skipSpace(firstEnd, end);
    if (second == end) return strndup(first, static_cast<size_t>(firstEnd - first));
    return strndup(second, static_cast<size_t>(skipToken(second, end) - second));
}
