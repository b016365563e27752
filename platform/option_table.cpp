// The help entries of an option table.
#include "platform/option_table.h"

static constexpr std::size_t helpWidth = 80;
static constexpr std::size_t descriptionIndent = 6;

// Words are moved to the next line where the line would pass the width; a word longer than
// the width stays whole on a line of its own.
static std::string wrapped(const std::string& text, std::size_t indent, std::size_t width) {
    std::string out, line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (!line.empty() && indent + line.size() + 1 + word.size() > width) {
            out += std::string(indent, ' ') + line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + std::string(indent, ' ') + line + "\n";
}

std::string optionHelpEntry(const char* name, const char* valueName,
                            const std::string& description) {
    std::string entry = "  " + std::string(name);
    if (valueName)
        entry += " " + std::string(valueName);
    return entry + "\n" + wrapped(description, descriptionIndent, helpWidth);
}
