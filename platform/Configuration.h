#pragma once

#include "platform/SecretBytes.h"

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// The deployment settings: where the services are and what the deployment supplies. Read from
// one JSON file at start (--config FILE); every key is optional. Hosts default to the loopback
// address, so stand-ins run on any port by setting only the ports.
struct Configuration {
    // Main service "http://HOST:PORT/corvane"; the forum service lives on the same host
    // ("http://HOST:FORUMPORT/forum").
    std::string mainHost = "127.0.0.1";
    int mainPort = 8081;
    int forumPort = 8080;
    // Campus-card service "http://HOST:PORT".
    std::string cardHost = "127.0.0.1";
    int cardPort = 8070;
    // Chat service: socket.io on chatPort, the media server (uploads, downloads) on chatMediaPort.
    std::string chatHost = "127.0.0.1";
    int chatPort = 9080;
    // "http", or "https" for an encrypted chat connection (its WebSocket then uses "wss").
    std::string chatScheme = "http";
    int chatMediaPort = 9081;
    // Seconds between two rounds of the chat watchdog.
    double chatWatchdogSeconds = 30;
    // Seconds a sent chat message waits for the service to take it (at most 30); without that
    // acknowledgement it counts as not sent.
    double chatAckSeconds = 30;
    // Full base addresses that replace the ones formed from host and port, when not empty.
    std::string mainBaseOverride;
    std::string forumBaseOverride;
    std::string cardBaseOverride;

    std::string mailBridgeBase;      // the university web portal (mail bridge)
    std::string panoramaPage;        // campus panorama page
    std::string teachingAffairsPage; // teaching-affairs sign-in page (".../cas/login")
    std::string storeIdentifier;     // app identifier for the store version check
    std::string aboutCopyright;      // "版权所有：" row of the about page
    std::string aboutSupport;        // "技术支持：" row of the about page

    // Push: the token the chat client sends when the platform gave none (64 hex digits), and the
    // token the push registration stand-in hands out (empty: registration fails).
    std::string pushFallbackToken;
    std::string pushDeviceToken;

    // Payment merchant data; the signing key stays in its own file, never in the settings: an RSA
    // private key as PEM (PKCS #8 or PKCS #1) or as the bare Base64 text of its PKCS #8 form.
    std::string paymentPartner;
    std::string paymentSeller;
    std::string paymentShowUrl;
    std::filesystem::path paymentSigningKeyFile;
    // The payment service stand-in: the public key it checks order signatures with (PEM file),
    // and the result status it answers a correctly signed order with.
    std::filesystem::path paymentVerifyKeyFile;
    std::string paymentResultStatus = "6001";

    std::string mainServiceBase() const;
    std::string forumServiceBase() const;
    std::string cardServiceBase() const;
    // "http://CHATHOST:MEDIAPORT", or https when the chat is encrypted.
    std::string chatMediaBase() const;

    // The signing key file's text with surrounding blanks removed, in wiped memory; nothing when
    // there is no such file or it is empty.
    std::optional<SecretBytes> readPaymentSigningKey() const;

    // Settings from JSON; a value of the wrong type or a port out of range is an error. Relative
    // file paths are taken from baseDir.
    static std::optional<Configuration>
    fromJson(const nlohmann::json& json, const std::filesystem::path& baseDir, std::string& error);
    static std::optional<Configuration> load(const std::filesystem::path& file, std::string& error);
    nlohmann::json toJson() const;

    // The settings in force; defaults until the start-up replaces them.
    static const Configuration& shared();
    static void setShared(Configuration configuration);
};

} // namespace platform
