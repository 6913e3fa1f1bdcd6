/*
 * Turns arguments into a map from option name to value and formats the help text, both from one
 * list of options that starts with help and version. Parsing walks the arguments once and stops at
 * the first one it cannot accept. isSet and value answer from that map, so they describe the last
 * parse call; after an error they show just the options read before it.
 */
#include "platform/CommandLine.h"

#include <algorithm>

namespace platform {
namespace {

const char* const kHelp = "help";
const char* const kVersion = "version";

// "  --name VALUE" with the description in a column, wrapped at word ends to 80 characters; a
// long left part puts it on the next line.
std::string usageLine(const std::string& left, const std::string& description) {
    // The indent counts toward the 80 characters. With two blanks kept before the description, a
    // left part of up to 22 characters shares its line: 2 + 22 + 2 = 26.
    constexpr std::size_t kColumn = 26;
    constexpr std::size_t kWidth = 80;
    std::string text = "  " + left;
    std::size_t lineStart = 0;
    auto newLine = [&] {
        text += "\n" + std::string(kColumn, ' ');
        lineStart = text.size() - kColumn;
    };
    if (text.size() + 2 > kColumn)
        newLine();
    else
        text += std::string(kColumn - text.size(), ' ');
    bool first = true;
    for (std::size_t at = 0; at < description.size();) {
        const std::size_t space = description.find(' ', at);
        const std::string word =
            description.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? description.size() : space + 1;
        // The 1 is the blank before the word: on a line of 70 characters a 9-letter word still
        // fits (80), a 10-letter one wraps. A word is never split, however long.
        if (!first && text.size() - lineStart + 1 + word.size() > kWidth)
            newLine();
        else if (!first)
            text += ' ';
        text += word;
        first = false;
    }
    return text + "\n";
}

} // namespace

CommandLine::CommandLine(std::string program, std::string summary, std::vector<Option> options)
    : m_program(std::move(program)), m_summary(std::move(summary)) {
    m_options.push_back(
        {.name = kHelp, .valueName = "", .description = "Shows this help and exits."});
    m_options.push_back({.name = kVersion,
                         .valueName = "",
                         .description = "Shows the name and version and exits."});
    m_options.insert(m_options.end(), std::make_move_iterator(options.begin()),
                     std::make_move_iterator(options.end()));
}

// The pointer leads into m_options, which the constructor alone fills, so parse can use it while
// it changes the values.
const CommandLine::Option* CommandLine::find(const std::string& name) const {
    const auto it = std::find_if(m_options.begin(), m_options.end(),
                                 [&name](const Option& option) { return option.name == name; });
    return it == m_options.end() ? nullptr : &*it;
}

CommandLine::Request CommandLine::parse(const std::vector<std::string>& arguments) {
    m_values.clear();
    m_error.clear();
    auto fail = [this](std::string message) {
        m_error = std::move(message);
        return Request::Error;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-h") {
            // Indexing the map is enough to create the entry with an empty text; isSet looks at
            // presence alone.
            m_values[kHelp];
            continue;
        }
        if (argument.size() <= 2 || argument.compare(0, 2, "--") != 0)
            return fail(argument.size() > 1 && argument[0] == '-'
                            ? "unknown option " + argument
                            : "unexpected argument \"" + argument + "\"");
        const auto equals = argument.find('=');
        // For "--port=80" equals is 6, so the name is the 4 characters from index 2. Without a "="
        // the length is npos, which takes the rest. Just the first "=" splits, so a value may
        // contain more of them.
        const std::string name =
            argument.substr(2, equals == std::string::npos ? equals : equals - 2);
        const Option* option = find(name);
        if (!option)
            return fail("unknown option --" + name);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        if (option->valueName.empty()) {
            if (value)
                return fail("--" + name + " takes no value");
            m_values[name];
            continue;
        }
        // The next argument is taken whatever it looks like, even with leading dashes; ++i keeps
        // the loop from reading it again as an option.
        if (!value && i + 1 < arguments.size())
            value = arguments[++i];
        if (!value || value->empty())
            return fail("--" + name + " needs a value (" + option->valueName + ")");
        m_values[name] = *value;
    }
    // Help is tested before version, so a line with both switches asks for the help.
    if (isSet(kHelp))
        return Request::Help;
    if (isSet(kVersion))
        return Request::Version;
    return Request::Run;
}

bool CommandLine::isSet(const std::string& name) const {
    return m_values.contains(name);
}

std::optional<std::string> CommandLine::value(const std::string& name) const {
    const auto it = m_values.find(name);
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

std::string CommandLine::usage() const {
    std::string text = "Usage: " + m_program + " [options]\n" + m_summary + "\n\nOptions:\n";
    for (const Option& option : m_options) {
        std::string left = option.name == kHelp ? "-h, --help" : "--" + option.name;
        if (!option.valueName.empty())
            left += " " + option.valueName;
        text += usageLine(left, option.description);
    }
    return text;
}

} // namespace platform
