#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A program's command line by the usual conventions: long options "--name", a value as
// "--name VALUE" or "--name=VALUE", the last of a repeated option counting. "-h"/"--help" and
// "--version" are always known. No positional arguments.
class CommandLine final {
public:
    struct Option {
        std::string name;      // without the dashes
        std::string valueName; // shown in the usage; empty for a switch
        std::string description;
    };
    enum class Request { Run, Help, Version, Error };

    // program: the name the usage shows; summary: one line under it.
    CommandLine(std::string program, std::string summary, std::vector<Option> options);

    // The arguments after the program name. An unknown option, a missing or empty value, a
    // value given to a switch or a positional argument is an Error; help and version are asked
    // for only by a command line without one.
    Request parse(const std::vector<std::string>& arguments);
    const std::string& error() const { return m_error; }

    bool isSet(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;

    // "Usage: PROGRAM [options]", the summary, then every option with its description.
    std::string usage() const;

private:
    const Option* find(const std::string& name) const;

    std::string m_program;
    std::string m_summary;
    std::vector<Option> m_options;
    std::map<std::string, std::string> m_values; // switches map to ""
    std::string m_error;
};

} // namespace platform
