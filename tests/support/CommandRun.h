#pragma once

#include <filesystem>
#include <string>

namespace test {

// A shell command line run to its end, with what it wrote.
struct CommandRun {
    int exitCode = -1; // -1 when it did not end by itself
    std::string out;
    std::string err;

    // Runs it through sh; its output and error output pass through files in folder.
    static CommandRun of(const std::string& commandLine, const std::filesystem::path& folder);
};

// The text in single quotes for sh.
std::string shellQuoted(const std::string& text);

} // namespace test
