/*
 * Runs a shell command line to its end with both output streams sent to files, then reads them
 * back; a later run in the same folder overwrites them.
 */
#include "tests/support/CommandRun.h"

#include "platform/Paths.h"

#include <cstdlib>
#include <sys/wait.h>

namespace test {

CommandRun CommandRun::of(const std::string& commandLine, const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const auto out = folder / "command.out";
    const auto err = folder / "command.err";
    // The parentheses make the redirections cover the whole line, as in "a; b".
    const int status = std::system(
        ("(" + commandLine + ") >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string()))
            .c_str());
    CommandRun run;
    if (status != -1 && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    run.out = platform::readFile(out).value_or("");
    run.err = platform::readFile(err).value_or("");
    return run;
}

std::string shellQuoted(const std::string& text) {
    // A quote closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace test
