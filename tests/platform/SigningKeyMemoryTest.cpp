// Signing with the payment key leaves none of it in the process's memory. The keys are made by
// the openssl command in a child process; this process reads their bytes only through the code
// under test, and what it searches for only masked (each byte XOR kMask), so that the search
// itself puts no copy of the key into memory.
#include "platform/Configuration.h"
#include "platform/Paths.h"
#include "platform/RSASignature.h"
#include "tests/support/CommandRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

using platform::Configuration;
using platform::RSASignature;

namespace {

constexpr unsigned char kMask = 0x5A;
constexpr std::size_t kRun = 32;

// Byte strings, masked, whose every run of kRun bytes is looked for in the writable memory of the
// process (/proc/self/maps, read through /proc/self/mem).
class MemorySearch final {
public:
    // Runs that also stand in publicPart (masked alike) are public and not looked for.
    void add(const std::string& name, std::string masked, const std::string& publicPart = {}) {
        const std::size_t pattern = m_patterns.size();
        m_patterns.push_back({name, std::move(masked)});
        const std::string& bytes = m_patterns.back().masked;
        for (std::size_t at = 0; at + kRun <= bytes.size(); ++at)
            if (publicPart.find(bytes.substr(at, kRun)) == std::string::npos)
                m_starts[prefixOf(bytes.data() + at)].push_back({pattern, at});
    }

    struct Found {
        std::string pattern;
        std::size_t offset = 0;
        std::uintptr_t address = 0;
        std::string region;
    };

    // Every pattern's first run found, and the bytes searched.
    std::vector<Found> search(std::size_t& searched) const {
        std::vector<Found> found(m_patterns.size());
        std::vector<bool> seen(m_patterns.size(), false);
        searched = 0;
        const int mem = ::open("/proc/self/mem", O_RDONLY | O_CLOEXEC);
        if (mem < 0)
            return {};
        std::ifstream maps("/proc/self/maps");
        std::string line;
        std::vector<std::string> lines;
        while (std::getline(maps, line))
            lines.push_back(line);
        std::vector<unsigned char> chunk(kChunk + kRun);
        for (const auto& entry : lines) {
            std::istringstream fields(entry);
            std::string range, permissions;
            fields >> range >> permissions;
            if (permissions.size() < 2 || permissions[0] != 'r' || permissions[1] != 'w')
                continue;
            const auto dash = range.find('-');
            const std::uintptr_t begin = std::stoull(range.substr(0, dash), nullptr, 16);
            const std::uintptr_t end = std::stoull(range.substr(dash + 1), nullptr, 16);
            // The sanitizers' shadow: terabytes of nothing.
            if (end - begin > kLargest)
                continue;
            for (std::uintptr_t at = begin; at < end; at += kChunk) {
                const std::size_t want = std::min<std::uintptr_t>(kChunk + kRun - 1, end - at);
                const ssize_t got = ::pread(mem, chunk.data(), want, static_cast<off_t>(at));
                if (got <= 0)
                    break;
                searched += std::min<std::size_t>(static_cast<std::size_t>(got), kChunk);
                scan(chunk.data(), static_cast<std::size_t>(got), at, entry, found, seen);
            }
        }
        ::close(mem);
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!seen[i])
                found[i].pattern.clear();
        return found;
    }

    const std::string& name(std::size_t pattern) const { return m_patterns[pattern].name; }

private:
    static constexpr std::size_t kChunk = 1 << 20;
    static constexpr std::uintptr_t kLargest = std::uintptr_t(4) << 30;

    struct Pattern {
        std::string name;
        std::string masked;
    };
    struct Start {
        std::size_t pattern;
        std::size_t offset;
    };

    static std::uint32_t prefixOf(const char* masked) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(masked[i]);
        return value;
    }

    void scan(const unsigned char* bytes, std::size_t size, std::uintptr_t address,
              const std::string& region, std::vector<Found>& found, std::vector<bool>& seen) const {
        for (std::size_t i = 0; i + kRun <= size; ++i) {
            std::uint32_t value = 0;
            for (int k = 0; k < 4; ++k)
                value = value << 8 | static_cast<unsigned char>(bytes[i + k] ^ kMask);
            const auto it = m_starts.find(value);
            if (it == m_starts.end())
                continue;
            for (const Start& start : it->second) {
                if (seen[start.pattern])
                    continue;
                const std::string& masked = m_patterns[start.pattern].masked;
                bool same = true;
                for (std::size_t k = 0; k < kRun && same; ++k)
                    same = static_cast<unsigned char>(bytes[i + k] ^ kMask) ==
                           static_cast<unsigned char>(masked[start.offset + k]);
                if (!same)
                    continue;
                seen[start.pattern] = true;
                found[start.pattern] = {m_patterns[start.pattern].name, start.offset, address + i,
                                        region};
            }
        }
    }

    std::vector<Pattern> m_patterns;
    std::unordered_map<std::uint32_t, std::vector<Start>> m_starts;
};

std::string run(const std::string& commandLine, const std::filesystem::path& folder) {
    const auto result = test::CommandRun::of(commandLine, folder / "run");
    EXPECT_EQ(result.exitCode, 0) << commandLine << "\n" << result.err;
    return result.out;
}

TEST(SigningKeyMemory, SigningLeavesNoRunOfTheKeyInMemory) {
    const auto folder = platform::Paths::temporary() / "signing-key";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string dir = test::shellQuoted(folder.string());
    // The key files, and masked copies of what must not be found: the DER of the key, and the
    // Base64 bodies of its two PEM forms (the bare Base64 file is the PKCS #8 body), each apart
    // from what its public key holds too (the modulus and exponent).
    const std::string mask = "perl -0777 -pe '$_ ^= chr(0x5A) x length'";
    const std::string body = "grep -v -- ----- | tr -d '\\n'";
    run("cd " + dir + " && openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 " +
            "-out pkcs8.pem 2>/dev/null && openssl pkey -in pkcs8.pem -traditional -out pkcs1.pem" +
            " && grep -q 'BEGIN RSA PRIVATE KEY' pkcs1.pem" +
            " && openssl pkey -in pkcs8.pem -pubout -out public.pem" + " && " + body +
            " <pkcs8.pem >base64.txt" +
            " && openssl pkey -in pkcs8.pem -traditional -outform DER | " + mask + " >der.masked" +
            " && openssl pkey -in pkcs8.pem -pubout -outform DER | " + mask +
            " >public-der.masked" + " && " + mask + " <base64.txt >pkcs8-body.masked" + " && " +
            body + " <pkcs1.pem | " + mask + " >pkcs1-body.masked" + " && " + body +
            " <public.pem | " + mask + " >public-body.masked",
        folder);

    MemorySearch search;
    const auto masked = [&](const char* name) {
        return platform::readFile(folder / name).value_or("");
    };
    const std::string publicDer = masked("public-der.masked");
    const std::string publicBody = masked("public-body.masked");
    ASSERT_GT(publicDer.size(), 200u);
    for (const auto& [name, publicPart] :
         {std::pair{"der.masked", publicDer}, std::pair{"pkcs8-body.masked", publicBody},
          std::pair{"pkcs1-body.masked", publicBody}}) {
        std::string bytes = masked(name);
        ASSERT_GT(bytes.size(), 1000u) << name;
        search.add(name, std::move(bytes), publicPart);
    }
    // A control the search must find: random bytes held in the heap meanwhile.
    std::vector<unsigned char> control(256);
    std::mt19937 random(std::random_device{}());
    for (auto& byte : control)
        byte = static_cast<unsigned char>(random());
    std::string maskedControl;
    for (const auto byte : control)
        maskedControl += static_cast<char>(byte ^ kMask);
    search.add("control", maskedControl);

    const std::string publicKey = platform::readFile(folder / "public.pem").value_or("");
    const std::string order = "partner=\"2088101122136241\"&out_trade_no=\"D20261216001\"";
    for (const char* file : {"pkcs8.pem", "pkcs1.pem", "base64.txt"}) {
        SCOPED_TRACE(file);
        Configuration settings;
        settings.paymentSigningKeyFile = folder / file;
        const auto key = settings.readPaymentSigningKey();
        ASSERT_TRUE(key);
        const auto signature = RSASignature::sign(order, key->view());
        ASSERT_TRUE(signature);
        EXPECT_TRUE(RSASignature::verify(order, *signature, publicKey));
    }

    std::size_t searched = 0;
    const auto found = search.search(searched);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_GT(searched, std::size_t(1) << 20);
    EXPECT_EQ(found[3].pattern, "control") << "the search sees the heap";
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(found[i].pattern.empty())
            << search.name(i) << ": bytes " << found[i].offset << ".." << found[i].offset + kRun
            << " at 0x" << std::hex << found[i].address << " in " << found[i].region;
    std::filesystem::remove_all(folder);
}

} // namespace
