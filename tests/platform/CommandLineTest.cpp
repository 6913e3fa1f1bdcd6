/*
 * Checks the command line parser, its usage text and the step from parsed options to launch
 * arguments. Each test gets its parser from appCommandLine(), which adds one value option and one
 * switch to the options of LaunchArguments. parse() returns the kind of request and leaves the
 * values or the error in the object, where isSet(), value(), error() and LaunchArguments::from()
 * find them. A new parse replaces what the last one left.
 */
#include "platform/CommandLine.h"

#include "platform/LaunchArguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

using platform::CommandLine;
using platform::LaunchArguments;

namespace {

// The settings' options, a value option and a switch of the app.
CommandLine appCommandLine() {
    auto options = LaunchArguments::options();
    options.push_back({.name = "drive", .valueName = "SCRIPT", .description = "Runs a script."});
    // The empty valueName makes this a switch that refuses a value. For the option above, SCRIPT
    // marks a required value and is the word shown for it in the usage.
    options.push_back({.name = "developer", .valueName = "", .description = "Developer's entry."});
    return CommandLine("ilanyi", "The campus app.", std::move(options));
}

TEST(CommandLine, ReadsValuesInBothFormsAndSwitches) {
    struct Case {
        std::vector<std::string> arguments;
        CommandLine::Request request;
        std::map<std::string, std::string> values; // name -> value ("" for a switch)
    };
    // A value is split off at the first equals sign, so "--config=a=b.json" gives "a=b.json". The
    // word after a value option is its value even if it looks like an option: "--config --home"
    // sets config to "--home" and leaves home unset. Of two equal options the last wins, and help
    // goes before version in whatever order they stand.
    const Case cases[] = {
        {{}, CommandLine::Request::Run, {}},
        {{"--config", "a.json", "--drive", "s.txt", "--home=/tmp/h"},
         CommandLine::Request::Run,
         {{"config", "a.json"}, {"drive", "s.txt"}, {"home", "/tmp/h"}}},
        {{"--home", "h", "--config=c", "--developer"},
         CommandLine::Request::Run,
         {{"home", "h"}, {"config", "c"}, {"developer", ""}}},
        {{"--config=a=b.json"}, CommandLine::Request::Run, {{"config", "a=b.json"}}},
        {{"--config", "--home"}, CommandLine::Request::Run, {{"config", "--home"}}},
        {{"--home", "a", "--home", "b"}, CommandLine::Request::Run, {{"home", "b"}}},
        {{"--help"}, CommandLine::Request::Help, {{"help", ""}}},
        {{"--developer", "-h"}, CommandLine::Request::Help, {{"help", ""}, {"developer", ""}}},
        {{"--version", "--help"}, CommandLine::Request::Help, {{"help", ""}, {"version", ""}}},
        {{"--version"}, CommandLine::Request::Version, {{"version", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        auto commandLine = appCommandLine();
        ASSERT_EQ(commandLine.parse(c.arguments), c.request) << commandLine.error();
        // All six names are asked for in each row, so an option that is set without being given
        // fails as well.
        for (const char* name : {"config", "home", "drive", "developer", "help", "version"}) {
            const auto expected = c.values.find(name);
            EXPECT_EQ(commandLine.isSet(name), expected != c.values.end()) << name;
            // A switch that was given has an empty string as its value, while an option not given
            // has none; the two must stay distinct.
            EXPECT_EQ(commandLine.value(name), expected == c.values.end()
                                                   ? std::nullopt
                                                   : std::optional<std::string>(expected->second))
                << name;
        }
    }
}

TEST(CommandLine, RejectsWhatItDoesNotKnowEvenBesideHelp) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A fault beside --help or --version is still an error. "--" does not end the options here,
    // and a lone "-" counts as an argument, not as an option. An empty value is refused in both
    // forms, "--home=" and "--home" with an empty word. Names are case-sensitive, so "--Config" is
    // unknown.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--help", "--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"--"}, "unknown option --"},
        {{"settings.json"}, "unexpected argument \"settings.json\""},
        {{"-"}, "unexpected argument \"-\""},
        {{"--config"}, "--config needs a value (FILE)"},
        {{"--version", "--home"}, "--home needs a value (DIR)"},
        {{"--home="}, "--home needs a value (DIR)"},
        {{"--home", ""}, "--home needs a value (DIR)"},
        {{"--developer=yes"}, "--developer takes no value"},
        {{"--config", "a.json", "--Config", "b.json"}, "unknown option --Config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        auto commandLine = appCommandLine();
        EXPECT_EQ(commandLine.parse(c.arguments), CommandLine::Request::Error);
        // The text carries no program name; the built app prints it with "ilanyi: " in front.
        EXPECT_EQ(commandLine.error(), c.error);
    }
    // One object is parsed three times: the second parse must clear the error of the first, and
    // the third the switch of the second.
    auto commandLine = appCommandLine();
    ASSERT_EQ(commandLine.parse({"--bogus"}), CommandLine::Request::Error);
    ASSERT_EQ(commandLine.parse({"--developer"}), CommandLine::Request::Run);
    EXPECT_EQ(commandLine.error(), "") << "a new parse starts afresh";
    ASSERT_EQ(commandLine.parse({"--home", "h"}), CommandLine::Request::Run);
    EXPECT_FALSE(commandLine.isSet("developer"));
}

TEST(CommandLine, UsageNamesEveryOptionWithItsValue) {
    const std::string usage = appCommandLine().usage();
    EXPECT_EQ(usage.rfind("Usage: ilanyi [options]\nThe campus app.\n\nOptions:\n", 0), 0u)
        << usage;
    // The newline and two spaces fix the start of the line, and the last space ends the value
    // name; the padding up to the description stays free.
    for (const char* line : {"\n  -h, --help ", "\n  --version ", "\n  --config FILE ",
                             "\n  --home DIR ", "\n  --drive SCRIPT ", "\n  --developer "}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line << "\n" << usage;
    }
    EXPECT_NE(usage.find("Developer's entry.\n"), std::string::npos);
}

TEST(LaunchArguments, TakesConfigAndHomeFromTheCommandLine) {
    auto commandLine = appCommandLine();
    ASSERT_EQ(commandLine.parse({"--home=/tmp/h", "--developer"}), CommandLine::Request::Run);
    // from() reads the latest parse only. Here home is set and configFile is empty; after the
    // second parse it is the other way round, so nothing of the first is carried over.
    auto args = LaunchArguments::from(commandLine);
    EXPECT_EQ(args.home, std::filesystem::path("/tmp/h"));
    EXPECT_FALSE(args.configFile);
    ASSERT_EQ(commandLine.parse({"--config", "c.json"}), CommandLine::Request::Run);
    args = LaunchArguments::from(commandLine);
    EXPECT_EQ(args.configFile, std::filesystem::path("c.json"));
    EXPECT_FALSE(args.home);
}

} // namespace
