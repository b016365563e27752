// The start-up part of the demo's standard output.
#include "tests/support/start_up_output.h"

std::string startUpPart(const std::string& out) {
    const std::string end = "generic data loaded\n";
    const std::size_t at = out.find(end);
    return at == std::string::npos ? out : out.substr(0, at + end.size());
}
