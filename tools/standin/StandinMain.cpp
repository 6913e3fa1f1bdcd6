// The stand-in services of the demo on 127.0.0.1: each service on its own port (given, or
// ephemeral), a deployment settings file for the app, the ports printed one per line.
// Usage: standin [--config-out FILE] [--data DIR] [--main-port N] [--forum-port N]
//                [--card-port N] [--media-port N] [--chat-port N] [--stream-base URL]
//                [--close-without-reply PATH]...
// A path given with --close-without-reply reads each request and closes its connection before
// any byte of a reply, on every service; each such request prints "closed PATH".
#include "platform/Configuration.h"
#include "platform/Paths.h"
#include "tools/standin/AccountService.h"
#include "tools/standin/AnniversaryService.h"
#include "tools/standin/AssociationService.h"
#include "tools/standin/CampusService.h"
#include "tools/standin/CardService.h"
#include "tools/standin/CardSignInService.h"
#include "tools/standin/ClassmateService.h"
#include "tools/standin/DonationService.h"
#include "tools/standin/ForumService.h"
#include "tools/standin/HomeService.h"
#include "tools/standin/InfoService.h"
#include "tools/standin/MediaService.h"
#include "tools/standin/PaymentKeys.h"
#include "tools/standin/SettingsService.h"
#include "tools/standin/StandinServer.h"
#include "tools/standin/TeachingService.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {
// Index 0 is the read end that main blocks on, index 1 the write end. The pair is global because
// the signal handler is a plain function pointer and can capture nothing.
int g_stopPipe[2] = {-1, -1};

// The name does triple duty: it selects the --NAME-port option, labels the printed port line and
// keys the map of running servers.
struct Service {
    std::string name;
    std::function<void(standin::StandinServer&, const std::filesystem::path& data)> install;
};

// Where the videos' streams come from (--stream-base).
std::string& streamBase() {
    // Set while the command line is parsed and read when the main service is installed, so parsing
    // has to come before the install loop.
    static std::string base;
    return base;
}

// Every stand-in service; a service without handlers yet answers 404.
const std::vector<Service>& services() {
    // The order here is the order in which the servers start and their ports are printed. Each
    // entry picks its own subfolder of the data directory.
    static const std::vector<Service> all = {
        {"main",
         [](standin::StandinServer& server, const std::filesystem::path& data) {
             // The calls share one server, and StandinServer::on() replaces an earlier handler for
             // the same path. If two of them register the same path, the later call wins, so
             // reordering can change the replies.
             standin::AccountService::install(server, data / "main");
             standin::InfoService::install(server, data / "main");
             standin::HomeService::install(server, data / "main");
             standin::DonationService::install(server, data / "main");
             standin::AnniversaryService::install(server, streamBase(),
                                                  data / "main" / "anniversary");
             standin::SettingsService::install(server, data / "main");
             standin::CampusService::install(server, data / "main");
             standin::TeachingService::install(server, data / "main");
             standin::ForumService::installDirectory(server, data / "main");
             standin::AssociationService::install(server, data / "main");
             standin::ClassmateService::install(server, data / "main");
         }},
        {"forum",
         [](standin::StandinServer& server, const std::filesystem::path& data) {
             standin::ForumService::install(server, data / "forum");
         }},
        {"card",
         [](standin::StandinServer& server, const std::filesystem::path& data) {
             standin::CardService::install(server, data / "card");
             // The card sign-in is given the main service's users.json and the token constant of
             // CardService, so this one server needs both data folders.
             standin::CardSignInService::install(server, data / "main" / "users.json",
                                                 standin::CardService::kToken);
         }},
        {"media",
         [](standin::StandinServer& server, const std::filesystem::path& data) {
             standin::MediaService::install(server, data / "media");
         }},
    };
    return all;
}

// The whole text must be a number from 0 to 65535: "8080" gives 8080, "80x" is refused because
// only two of its three characters are used, and "70000" is out of range. stoi throws on text
// without a number or on overflow, and that also ends as nothing. 0 passes and asks for an
// ephemeral port.
std::optional<int> port(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 0 && value <= 65535)
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Returns the exit status, so that main can end with "return usage()".
int usage() {
    std::cerr << "usage: standin [--config-out FILE] [--data DIR] [--main-port N] "
                 "[--forum-port N] [--card-port N] [--media-port N] [--chat-port N] "
                 "[--stream-base URL] [--close-without-reply PATH]...\n";
    return 2;
}
} // namespace

// The exit status is 2 for a bad command line, 1 when the pipe, a listener or an output file
// fails, and 0 after a stop signal.
int main(int argc, char** argv) {
    std::map<std::string, int> ports; // service name -> requested port
    std::optional<std::filesystem::path> configOut;
    std::vector<std::string> closedPaths;
    // The services append their own subfolder names, so the default has to be the parent of the
    // card service's folder.
    std::filesystem::path data = standin::CardService::defaultDataDirectory().parent_path();
    // No chat server is started here: the number only goes into the settings file, and without
    // --chat-port it keeps the configuration's default.
    int chatPort = platform::Configuration{}.chatPort;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so an option left last without one is a usage error.
        if (i + 1 >= argc)
            return usage();
        const std::string value = argv[++i];
        if (arg == "--config-out") {
            configOut = value;
        } else if (arg == "--data") {
            data = value;
        } else if (arg == "--close-without-reply") {
            closedPaths.push_back(value);
        } else if (arg == "--stream-base") {
            streamBase() = value;
        } else if (arg.rfind("--", 0) == 0 && arg.size() > 7 &&
                   arg.compare(arg.size() - 5, 5, "-port") == 0 && port(value)) {
            // The 7 characters are the leading "--" plus the trailing "-port": "--main-port" has
            // 11, so substr(2, 4) gives "main". The check for more than 7 above keeps the name
            // from being empty.
            const std::string name = arg.substr(2, arg.size() - 7);
            if (name == "chat")
                chatPort = *port(value);
            else
                ports[name] = *port(value);
        } else {
            return usage();
        }
    }

    // SIGINT and SIGTERM end the program, through a pipe that main waits on
    if (::pipe(g_stopPipe) != 0)
        return 1;
    // The pipe exists before the handlers are installed, so an early signal already has somewhere
    // to write. The zeroed flags leave out SA_RESTART, which is why the read at the end of main
    // must expect EINTR.
    struct sigaction action {};
    // Only write() is called here, because a signal handler may use nothing but async-signal-safe
    // functions; printing or stopping the servers has to wait for main.
    action.sa_handler = [](int) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(g_stopPipe[1], &byte, 1);
    };
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);

    // Owns the servers until main returns; destroying the map stops each server and joins its
    // thread, also on the early error returns below.
    std::map<std::string, std::unique_ptr<standin::StandinServer>> servers;
    for (const auto& service : services()) {
        // A service without a port option gets 0 from operator[], which asks for an ephemeral
        // port. The server listens from here on and answers 404 until its handlers are installed.
        auto server = std::make_unique<standin::StandinServer>(ports[service.name]);
        if (server->port() == 0) {
            std::cerr << "standin: cannot listen for " << service.name << "\n";
            return 1;
        }
        if (service.install)
            service.install(*server, data);
        // Registered after the service's own handlers, so that these replace them for the same
        // path.
        for (const auto& path : closedPaths)
            server->on(path, [path](const standin::RecordedRequest&) {
                // One mutex for all servers and paths, since the static belongs to the lambda's
                // code and not to each copy. It keeps lines from different worker threads apart.
                static std::mutex printing;
                std::lock_guard lock(printing);
                std::cout << "closed " << path << std::endl;
                return standin::Reply::closeConnection();
            });
        std::cout << service.name << " " << server->port() << "\n";
        servers[service.name] = std::move(server);
    }

    // Written only after the loop, because the real port numbers are known once every server
    // listens.
    if (configOut) {
        platform::Configuration settings;
        settings.mainHost = settings.cardHost = settings.chatHost = "127.0.0.1";
        // The names must match those in services(): operator[] would insert a null pointer for an
        // unknown name, and the call would dereference it.
        settings.mainPort = servers["main"]->port();
        settings.forumPort = servers["forum"]->port();
        settings.cardPort = servers["card"]->port();
        settings.chatMediaPort = servers["media"]->port();
        settings.chatPort = chatPort;
        settings.mailBridgeBase = servers["main"]->url(standin::HomeService::kMailBridgeBase);
        settings.panoramaPage = servers["main"]->url(standin::HomeService::kPanorama);
        settings.teachingAffairsPage =
            servers["main"]->url(standin::SettingsService::kTeachingAffairsLogin);
        // The chat client's push token where the desktop has none: 64 hexadecimal digits
        settings.pushFallbackToken =
            "5f3c9a1e7b2d4c6f8a0e1d3b5c7f9a2e4b6d8f0a1c3e5b7d9f2a4c6e8b0d1f3a";
        settings.aboutCopyright = "岚川医科大学";
        settings.aboutSupport = "岚川数联信息技术有限公司";
        // The merchant of the payment stand-in, with a signing key made for this run.
        const auto keys = standin::PaymentKeys::generate();
        // Made absolute first, since a bare "settings.json" has no parent folder. The key paths in
        // the settings then hold from any working directory.
        const auto folder = std::filesystem::absolute(*configOut).parent_path();
        settings.paymentPartner = "2088101122136241";
        settings.paymentSeller = "jjh@lcmu.edu.cn";
        settings.paymentShowUrl = "m.pay.example";
        settings.paymentSigningKeyFile = folder / "payment-signing.key";
        settings.paymentVerifyKeyFile = folder / "payment-verify.pem";
        settings.paymentResultStatus = "9000";
        if (!platform::writeFileAtomically(settings.paymentSigningKeyFile, keys.privateKeyBase64) ||
            !platform::writeFileAtomically(settings.paymentVerifyKeyFile, keys.publicKeyPem)) {
            std::cerr << "standin: cannot write the payment keys\n";
            return 1;
        }
        // Written after the two key files, so the settings name keys that are already on disk.
        if (!platform::writeFileAtomically(*configOut, settings.toJson().dump(2))) {
            std::cerr << "standin: cannot write " << configOut->string() << "\n";
            return 1;
        }
    }
    // Comes after the settings file is in place, so a parent process can wait for this line. endl
    // also flushes the port lines, which would otherwise stay buffered when the output is a pipe.
    std::cout << "ready" << std::endl;

    char byte = 0;
    // Blocks until the handler has written its byte. The signal itself may interrupt the read
    // first; the loop then reads again and finds the byte waiting.
    while (::read(g_stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
    }
    return 0;
}
