// A program's options as one table: each row names an option once, with its value's placeholder,
// its description and what reads it, and both the parser and --help walk the same rows.
#pragma once

#include "platform/printable_text.h"

#include <string>
#include <utility>
#include <vector>

// One option: a switch that turns on `flag`, or an option whose value is stored as it is given
// (`text`) or checked and stored by `apply`. The makers below fill one of the three.
template <typename Options> struct OptionRule {
    const char* name;
    const char* valueName;    // the placeholder in --help, e.g. "FILE"; null for a switch
    std::string description;  // one paragraph, wrapped by --help
    // Returns an empty string, or what is wrong with the value.
    std::string (*apply)(const char* value, Options& options) = nullptr;
    std::string Options::*text = nullptr;
    bool Options::*flag = nullptr;
};

template <typename Options>
OptionRule<Options> switchOption(const char* name, std::string description, bool Options::*flag) {
    return {name, nullptr, std::move(description), nullptr, nullptr, flag};
}

template <typename Options>
OptionRule<Options> textOption(const char* name, const char* valueName, std::string description,
                               std::string Options::*text) {
    return {name, valueName, std::move(description), nullptr, text, nullptr};
}

template <typename Options>
OptionRule<Options> checkedOption(const char* name, const char* valueName, std::string description,
                                  std::string (*apply)(const char* value, Options& options)) {
    return {name, valueName, std::move(description), apply, nullptr, nullptr};
}

// --help, which -h stands for too.
inline constexpr const char* helpOptionName = "--help";

template <typename Options> OptionRule<Options> helpOption(bool Options::*flag) {
    return switchOption(helpOptionName, "print this text and end", flag);
}

// How a program words the two faults the table finds by itself.
struct OptionWording {
    const char* unknown;       // e.g. "option": "unknown option 'X' (see --help)"
    const char* missingValue;  // "missing WHAT after X"; null to name the row's placeholder
};

template <typename Options>
const OptionRule<Options>* findOptionRule(const std::vector<OptionRule<Options>>& rules,
                                          const std::string& name) {
    const std::string wanted = name == "-h" ? helpOptionName : name;
    for (const OptionRule<Options>& rule : rules)
        if (wanted == rule.name)
            return &rule;
    return nullptr;
}

// Reads every argument through its row, in order. Returns an empty string, or one line naming
// the first argument at fault; the rows before it have been applied.
template <typename Options>
std::string parseOptionTable(const std::vector<OptionRule<Options>>& rules,
                             const OptionWording& wording, int argc, char** argv,
                             Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const OptionRule<Options>* rule = findOptionRule(rules, name);
        if (!rule)
            return "unknown " + std::string(wording.unknown) + " '" + printableValue(name) +
                   "' (see " + helpOptionName + ")";
        if (rule->valueName && i + 1 >= argc)
            return "missing " +
                   std::string(wording.missingValue ? wording.missingValue : rule->valueName) +
                   " after " + name;
        if (rule->flag)
            options.*rule->flag = true;
        else if (rule->text)
            options.*rule->text = argv[++i];
        else if (const std::string error = rule->apply(argv[++i], options); !error.empty())
            return error;
    }
    return "";
}

// One option as --help lists it: the option and its placeholder on a line, then its
// description wrapped within 80 columns, indented under it.
std::string optionHelpEntry(const char* name, const char* valueName,
                            const std::string& description);

// Every row's entry, in the table's order.
template <typename Options> std::string optionHelp(const std::vector<OptionRule<Options>>& rules) {
    std::string text;
    for (const OptionRule<Options>& rule : rules)
        text += optionHelpEntry(rule.name, rule.valueName, rule.description);
    return text;
}
