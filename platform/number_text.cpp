// Numbers given as text on a command line.
#include "platform/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool parseNumber(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}
