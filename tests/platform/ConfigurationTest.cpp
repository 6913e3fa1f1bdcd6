/*
 * Checks how settings turn into service addresses, how they are loaded, refused and written back,
 * and how launch arguments apply them. load() reads a file and takes a relative key path from that
 * file's folder; fromJson() is given parsed JSON and the folder as an argument. Both return an
 * empty optional on failure. The last test changes the home and the shared settings of the whole
 * process and puts both back at its end.
 */
#include "platform/Configuration.h"

#include "platform/LaunchArguments.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::Configuration;
using platform::LaunchArguments;

namespace {
// Makes the folder under the current home. Each caller passes its own name, so the files of one
// test do not meet those of another.
fs::path scratch(const std::string& name) {
    const auto dir = platform::Paths::home() / name;
    fs::create_directories(dir);
    return dir;
}
} // namespace

TEST(Configuration, BasesAreFormedFromHostsAndPorts) {
    Configuration config;
    config.mainHost = "campus.example";
    config.cardHost = "card.example";
    config.chatHost = "chat.example";
    // The ports are the defaults here. The forum shares mainHost with the main service and differs
    // by port and path, and chat media has a port of its own, 9081, beside the chat's 9080.
    EXPECT_EQ(config.mainServiceBase(), "http://campus.example:8081/corvane");
    EXPECT_EQ(config.forumServiceBase(), "http://campus.example:8080/forum");
    EXPECT_EQ(config.cardServiceBase(), "http://card.example:8070");
    EXPECT_EQ(config.chatMediaBase(), "http://chat.example:9081");
    EXPECT_EQ(config.chatPort, 9080);

    config.mainPort = 40001;
    config.forumPort = 40002;
    config.cardPort = 40003;
    EXPECT_EQ(config.mainServiceBase(), "http://campus.example:40001/corvane");
    EXPECT_EQ(config.forumServiceBase(), "http://campus.example:40002/forum");
    EXPECT_EQ(config.cardServiceBase(), "http://card.example:40003");
    // The override replaces the whole base, scheme and path included, so mainHost and the port
    // 40001 set above no longer count.
    config.mainBaseOverride = "https://gw.example/corvane";
    EXPECT_EQ(config.mainServiceBase(), "https://gw.example/corvane");
}

TEST(Configuration, LoadsAFileAndRoundTrips) {
    const auto dir = scratch("config-load");
    std::ofstream(dir / "key.txt") << "\n  MIIBVAIBADANBgkqhkiG9w0BAQEFAASC  \n";
    std::ofstream(dir / "settings.json") << R"({
        "mainHost": "10.1.2.3", "mainPort": 18081, "chatMediaPort": 19081,
        "aboutCopyright": "岚川医科大学", "paymentPartner": "2088",
        "paymentSigningKeyFile": "key.txt", "chatWatchdogSeconds": 0.5, "chatScheme": "https", "chatAckSeconds": 2,
        "unknownKey": true, "paymentVerifyKeyFile": "/keys/pay.pem", "paymentResultStatus": "9000" })";
    std::string error;
    const auto config = Configuration::load(dir / "settings.json", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->mainServiceBase(), "http://10.1.2.3:18081/corvane");
    EXPECT_EQ(config->chatMediaPort, 19081);
    // A key that the file leaves out keeps its default, as chatPort does here and the chat host in
    // the media address below. The unknown key in the file is passed over without an error.
    EXPECT_EQ(config->chatPort, 9080);
    EXPECT_EQ(config->chatWatchdogSeconds, 0.5);
    EXPECT_EQ(config->chatAckSeconds, 2);
    EXPECT_EQ(Configuration().chatAckSeconds, 30);
    EXPECT_EQ(config->chatScheme, "https");
    EXPECT_EQ(config->chatMediaBase(), "https://127.0.0.1:19081") << "media follow the chat";
    EXPECT_EQ(Configuration().chatScheme, "http");
    EXPECT_EQ(config->aboutCopyright, "岚川医科大学");
    // The file says only "key.txt", which is joined to its folder; the absolute path of the verify
    // key further down stays as written.
    EXPECT_EQ(config->paymentSigningKeyFile, dir / "key.txt");
    const auto key = config->readPaymentSigningKey();
    ASSERT_TRUE(key);
    // The empty first line and the spaces around the text in the file are cut off.
    EXPECT_EQ(key->view(), "MIIBVAIBADANBgkqhkiG9w0BAQEFAASC");
    EXPECT_EQ(config->toJson().value("paymentSigningKeyFile", ""), (dir / "key.txt").string());
    EXPECT_EQ(config->paymentVerifyKeyFile, "/keys/pay.pem");
    EXPECT_EQ(config->paymentResultStatus, "9000");

    // The folder passed here is "/", not the one the file came from. The result is equal all the
    // same, because toJson() wrote the signing key's path already joined to its folder.
    const auto again = Configuration::fromJson(config->toJson(), "/", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->toJson(), config->toJson());
}

TEST(Configuration, RejectsWrongTypesAndBadFiles) {
    // Besides wrong types, the rows cover the limits: ports 0 and 70000 are refused, and so are a
    // watchdog time of 0 and acknowledgement times of -1 and 31, while 2 and the default 30 are
    // accepted elsewhere in these tests. The chat scheme takes http and https, but not wss or ftp.
    const char* badSettings[] = {
        R"([1, 2])",
        R"({"mainPort": "8081"})",
        R"({"mainPort": 0})",
        R"({"chatPort": 70000})",
        R"({"mainHost": 5})",
        R"({"paymentSigningKeyFile": null})",
        R"({"paymentVerifyKeyFile": 1})",
        R"({"chatWatchdogSeconds": 0})",
        R"({"chatWatchdogSeconds": "30"})",
        R"({"chatAckSeconds": 31})",
        R"({"chatAckSeconds": -1})",
        R"({"chatScheme": "wss"})",
        R"({"chatScheme": "ftp"})",
    };
    for (const char* text : badSettings) {
        // Declared inside the loop, so a message from an earlier row cannot satisfy the check for
        // this one.
        std::string error;
        EXPECT_FALSE(Configuration::fromJson(nlohmann::json::parse(text), "/", error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    const auto dir = scratch("config-bad");
    std::ofstream(dir / "broken.json") << "{not json";
    std::string error;
    EXPECT_FALSE(Configuration::load(dir / "broken.json", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos);
    EXPECT_FALSE(Configuration::load(dir / "missing.json", error));
    // No path at all and a path to a file that does not exist end alike, with no key.
    Configuration noKey;
    EXPECT_FALSE(noKey.readPaymentSigningKey());
    noKey.paymentSigningKeyFile = dir / "missing.key";
    EXPECT_FALSE(noKey.readPaymentSigningKey());
}

TEST(LaunchArguments, ApplySetsTheHomeAndTheSharedSettings) {
    const auto dir = scratch("config-apply");
    std::ofstream(dir / "s.json") << R"({"chatHost": "chat.test", "chatPort": 19080})";
    // Kept for the end of the test, since apply() moves the home. dir was formed before that and
    // still points into the old one.
    const auto home = platform::Paths::home();
    LaunchArguments args;
    args.configFile = dir / "s.json";
    args.home = dir / "root";
    std::string error;
    ASSERT_TRUE(args.apply(error)) << error;
    EXPECT_EQ(platform::Paths::home(), dir / "root");
    EXPECT_EQ(Configuration::shared().chatHost, "chat.test");
    EXPECT_EQ(Configuration::shared().chatPort, 19080);

    args.configFile = dir / "absent.json";
    EXPECT_FALSE(args.apply(error));
    EXPECT_EQ(Configuration::shared().chatHost, "chat.test") << "a failed load changes nothing";
    // Home and settings belong to the process, so tests that run later in it would otherwise start
    // with the values of this one.
    platform::Paths::setHome(home);
    Configuration::setShared({});
}
