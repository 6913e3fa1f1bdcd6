/*
 * Runs the built program with command lines that it must answer before the toolkit starts, and
 * compares its exit code and both output streams. Help and version go to standard output with code
 * 0; a bad command line or settings file goes to standard error with code 2. Because
 * runWithoutDisplay() gives an environment in which Qt cannot start, each case also shows that the
 * answer comes earlier than that.
 */
#include "tests/support/CommandRun.h"

#include "platform/Bundle.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The built app without a display: no X or Wayland server, and a platform plugin that does not
// exist, so that any use of the toolkit would end the program with Qt's error.
test::CommandRun runWithoutDisplay(const std::string& arguments) {
    // The arguments are appended unquoted, so the shell splits "--developer --help" into two
    // words; only the program's path is quoted.
    return test::CommandRun::of("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=bogus " +
                                    test::shellQuoted(ILANYI_BINARY) + " " + arguments,
                                platform::Paths::home() / "program-options");
}

// Two leading spaces and one trailing space, with the newline put in front below, tie each entry
// to the start of a line and to the whole value name.
const std::vector<std::string> kEveryOption = {
    "  -h, --help ",  "  --version ",      "  --config FILE ",
    "  --home DIR ",  "  --drive SCRIPT ", "  --audio-input FILE.wav ",
    "  --developer ",
};

TEST(ProgramOptions, HelpAndVersionPrintAndExitWithoutADisplay) {
    for (const char* help : {"--help", "-h", "--developer --help"}) {
        SCOPED_TRACE(help);
        const auto run = runWithoutDisplay(help);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("Usage: ilanyi [options]\n", 0), 0u) << run.out;
        for (const auto& option : kEveryOption)
            EXPECT_NE(run.out.find("\n" + option), std::string::npos) << option << "\n" << run.out;
    }
    const auto run = runWithoutDisplay("--version");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "i岚医 (ilanyi) " + platform::Bundle::mainBundle().version() + "\n");
    EXPECT_EQ(run.err, "");
}

TEST(ProgramOptions, ABadCommandLineIsNamedWithTheUsageAndExitsTwo) {
    struct Case {
        const char* arguments;
        const char* firstLine;
        // False where the command line itself is well formed and only the file it names cannot be
        // read.
        bool withUsage;
    };
    const Case cases[] = {
        {"--bogus", "ilanyi: unknown option --bogus", true},
        {"--help --bogus", "ilanyi: unknown option --bogus", true},
        {"settings.json", "ilanyi: unexpected argument \"settings.json\"", true},
        {"--config", "ilanyi: --config needs a value (FILE)", true},
        {"--home=", "ilanyi: --home needs a value (DIR)", true},
        {"--drive", "ilanyi: --drive needs a value (SCRIPT)", true},
        {"--developer=1", "ilanyi: --developer takes no value", true},
        // A settings file is read before the toolkit starts too.
        {"--config /nonexistent/settings.json",
         "ilanyi: cannot read the settings file /nonexistent/settings.json", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = runWithoutDisplay(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // If the output has no newline, find gives npos and substr returns the whole text, so the
        // comparison still holds.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine) << run.err;
        // The leading newline in the searched text means that the usage must follow the error
        // line, not replace it.
        EXPECT_EQ(run.err.find("\nUsage: ilanyi [options]\n") != std::string::npos, c.withUsage)
            << run.err;
    }
}

} // namespace
