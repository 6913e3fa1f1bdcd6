#pragma once

#include "app/api/CVNetworkManager.h"
#include "tests/support/HttpStandin.h"

#include <memory>

namespace test {

// Points the app's network manager at one stand-in for every service.
inline void useStandinNetwork(const HttpStandin& standin) {
    setGNetworkManager(std::make_unique<CVNetworkManager>(
        ServiceBases{standin.url("/corvane"), standin.url("/forum"), standin.url()}, "dev", "1.0"));
}

} // namespace test
