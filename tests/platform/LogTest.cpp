#include "platform/Log.h"

#include "tests/support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using platform::Log;

TEST(LogRedaction, MasksSecretKeysInFormsAndJson) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        // form fields
        {"account=a&passwd=s3cret&x=1", "account=a&passwd=***&x=1"},
        {"ms:http://h/p?password=abc", "ms:http://h/p?password=***"},
        {"oldpasswd=a&newpasswd=b&newPwd=c&authCode=1234",
         "oldpasswd=***&newpasswd=***&newPwd=***&authCode=***"},
        {"iPlanetDirectoryPro=AQIC5w%2BK&sno=1", "iPlanetDirectoryPro=***&sno=1"},
        // JSON texts, strings with escapes and bare values
        {R"({"account":"a","passwd":"se\"c,ret","userId":"1"})",
         R"({"account":"a","passwd":"***","userId":"1"})"},
        {R"({"password" : "x y", "n": 1})", R"({"password" : "***", "n": 1})"},
        {R"({"authCode":123456,"a":1})", R"({"authCode":***,"a":1})"},
        // JSON inside a form field, plain and URL-encoded
        {R"(requestBody={"passwd":"x","a":"b"})", R"(requestBody={"passwd":"***","a":"b"})"},
        {"requestBody=%7B%22passwd%22%3A%22x%22%2C%22a%22%3A%22b%22%7D",
         "requestBody=%7B%22passwd%22%3A%22***%22%2C%22a%22%3A%22b%22%7D"},
        {"uploadParam=%7B%22newPwd%22%3A+%22p%25w%22%7D",
         "uploadParam=%7B%22newPwd%22%3A+%22***%22%7D"},
        // JSON escaped inside JSON
        {R"({"requestBody":"{\"oldpasswd\":\"x\\\"y\",\"a\":\"b\"}"})",
         R"({"requestBody":"{\"oldpasswd\":\"***\",\"a\":\"b\"}"})"},
        // the session id of a sign-in reply and of the sign-out form
        {R"({"items":[{"userId":"10001","cookiesID":"ck-10001-1","name":"n"}]})",
         R"({"items":[{"userId":"10001","cookiesID":"***","name":"n"}]})"},
        {"cookiesID=ck-10001-1&account=a", "cookiesID=***&account=a"},
        // the card module's query and bank passwords
        {"account=1&pwd=123456&token=t", "account=1&pwd=***&token=t"},
        {"newPwd=1&oldPwd=2", "newPwd=***&oldPwd=***"},
        {"bankno=6222&bankpass=9876&amount=1", "bankno=6222&bankpass=***&amount=1"},
        // case does not matter for the key
        {"PASSWORD=x", "PASSWORD=***"},
        // neither a value nor one of the keys: unchanged
        {"passwd is wrong", "passwd is wrong"},
        {"mypasswd=x&passwdHint=y", "mypasswd=x&passwdHint=y"},
        {R"({"passwd"})", R"({"passwd"})"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::redact(c.line), c.expected) << c.line;
}

TEST(LogRedaction, UnterminatedValuesAreMaskedToTheEnd) {
    EXPECT_EQ(Log::redact(R"({"passwd":"abc)"), R"({"passwd":"***)");
    EXPECT_EQ(Log::redact("requestBody=%7B%22passwd%22%3A%22abc"),
              "requestBody=%7B%22passwd%22%3A%22***");
}

// A value ends where its own text ends: a form-style key inside a JSON string masks no further
// than that string, so the next member's secret is masked too (found by the redactor fuzzer).
TEST(LogRedaction, ValuesEndWhereTheirOwnTextEnds) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"account":"a l^Pwd= b","newPwd":" l^Pwd","pwd":"o1"})",
         R"({"account":"a l^Pwd= ***","newPwd":"***","pwd":"***"})"},
        {R"({"requestBody":"account=x pwd= y&z","passwd":"p q"})",
         R"({"requestBody":"account=x pwd= ***&z","passwd":"***"})"},
        // a secret key's value that is JSON, and keys spelt with escapes
        {R"({"passwd":{"x":[1,"y"]},"a":1})", R"({"passwd":***,"a":1})"},
        {R"({"passwd":"x"})", R"({"passwd":"***"})"},
        {"p%77d=x&a=1", "p%77d=***&a=1"},
        // a form value with blanks and '&' goes encoded, and is masked whole
        {"auth form account=a&passwd=a+b%26c+d&x=1", "auth form account=a&passwd=***&x=1"},
        // a stray bracket or quote before the JSON text or form does not hide it
        {R"(x {" pwd=s&a=1)", R"(x {" pwd=***&a=1)"},
        {R"(&pwd=" [1,"{"newpasswd":"s"}"])", R"(&pwd="***"{"newpasswd":"***"}"])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::redact(c.line), c.expected) << c.line;
}

// A line is read in time whatever its shape. Brackets that start no JSON are tried at each
// place, so a tangled line could cost a power of its length: past what its length allows it is
// masked whole (found by the redactor fuzzer). A JSON text cut short is read once, however long.
TEST(LogRedaction, ATangledLineIsMaskedWholeAndALongOneReadOnce) {
    const std::string tangled = std::string(20000, '[') + "x\"pwd\":\"s\"";
    EXPECT_TRUE(Log::redact(tangled) == "***") << "the tangled line is not masked whole";

    const std::string unterminated = std::string(20000, '[') + "\"pwd=s" + std::string(20000, '[');
    EXPECT_TRUE(Log::redact(unterminated).find("pwd=s") == std::string::npos);

    std::string cutShort = R"({"list":[)";
    for (int i = 0; i < 5000; ++i)
        cutShort += R"({"id":1,"pwd":"s"},)";
    const std::string redacted = Log::redact(cutShort);
    EXPECT_EQ(redacted.find(R"("pwd":"s")"), std::string::npos);
    EXPECT_NE(redacted.find(R"({"id":1,"pwd":"***"},)"), std::string::npos);
}

TEST(LogRedaction, MarkedSecretsAreMaskedInEverySpelling) {
    const std::string token = "AQIC/5w+K \"x\"";
    Log::markSecret(token);
    EXPECT_EQ(Log::redact("raw " + token + " end"), "raw *** end");
    EXPECT_EQ(Log::redact("url t=AQIC%2F5w%2BK%20%22x%22&u=1"), "url t=***&u=1");
    EXPECT_EQ(Log::redact("form t=AQIC%2F5w%2BK+%22x%22"), "form t=***");
    EXPECT_EQ(Log::redact(R"(json {"t":"AQIC/5w+K \"x\""})"), R"(json {"t":"***"})");
    Log::forgetSecret(token);
    EXPECT_EQ(Log::redact("raw " + token), "raw " + token);
}

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each test logs into a data root of its own, so it begins a log file of its own.
class LogFileTest : public ::testing::Test {
protected:
    void TearDown() override { Log::setMaxFileBytes(4 * 1024 * 1024); }

    test::TemporaryHome m_home;
};

TEST_F(LogFileTest, WritesRedactedLines) {
    Log::debug("sign-in account=zhang&passwd=hunter2 done");
    const std::string text = fileText(Log::file());
    EXPECT_NE(text.find("account=zhang&passwd=*** done\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

// A reply that is not JSON goes into the log as it came: it must neither start lines of its own
// nor move the terminal, nor grow a line without limit.
TEST_F(LogFileTest, TextFromOutsideIsEscapedAndCut) {
    Log::debug("reply: ok\n2026-01-01 00:00:00.000 forged\r\x1b[2J\t\x7f\xc2\x9b end 中文");
    const std::string line(2 * Log::kMaxLineBytes, 'a');
    Log::debug("long " + line);
    Log::debug("wide " + std::string(Log::kMaxLineBytes - 6, 'a') + "中文字");
    const std::string text = fileText(Log::file());
    EXPECT_NE(text.find(R"(reply: ok\n2026-01-01 00:00:00.000 forged\r\x1b[2J\t\x7f\u009b end 中文)"
                        "\n"),
              std::string::npos)
        << text;
    std::istringstream lines(text);
    std::string read;
    std::vector<std::string> all;
    while (std::getline(lines, read))
        all.push_back(read);
    ASSERT_EQ(all.size(), 3u) << text;
    EXPECT_LE(all[1].size(), Log::kMaxLineBytes + 64);
    EXPECT_TRUE(all[1].ends_with(" [cut 2053 bytes]")) << all[1].substr(all[1].size() - 40);
    // Cut between characters, never inside one
    EXPECT_TRUE(all[2].ends_with("a中 [cut 6 bytes]")) << all[2].substr(all[2].size() - 40);
}

TEST_F(LogFileTest, TheFileIsMovedAsideWhenItGrowsWhileTheAppRuns) {
    Log::setMaxFileBytes(1000);
    const std::string line(100, 'x');
    for (int i = 0; i < 25; ++i)
        Log::debug("line " + std::to_string(i) + " " + line);
    const auto aside = std::filesystem::path(Log::file()) += ".1";
    ASSERT_TRUE(std::filesystem::exists(aside));
    EXPECT_LE(std::filesystem::file_size(Log::file()), 1000u + 200u);
    EXPECT_LE(std::filesystem::file_size(aside), 1000u + 200u);
    // The newest lines are in the log, the ones before them aside
    EXPECT_NE(fileText(Log::file()).find("line 24 "), std::string::npos);
    EXPECT_NE(fileText(aside).find("line 23 "), std::string::npos);
}
