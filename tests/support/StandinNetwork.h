#pragma once

#include "app/api/CVNetworkManager.h"
#include "tests/support/HttpStandin.h"

#include <memory>

namespace test {

// The device and the app's version that every request of a test's network manager carries.
inline constexpr const char* kStandinDeviceId = "dev";
inline constexpr const char* kStandinAppVersion = "1.0";

// Points the app's network manager at the main service's stand-in and the card service's.
inline void useStandinNetwork(const HttpStandin& main, const HttpStandin& card) {
    setGNetworkManager(std::make_unique<CVNetworkManager>(
        ServiceBases{main.url("/corvane"), main.url("/forum"), card.url()}, kStandinDeviceId,
        kStandinAppVersion));
}

// Points the app's network manager at one stand-in for every service.
inline void useStandinNetwork(const HttpStandin& standin) {
    useStandinNetwork(standin, standin);
}

} // namespace test
