#pragma once

#include "tests/support/HttpStandin.h"

#include "platform/ui/NavigationController.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace test {

// The stand-in main service of the alumni screens (accounts and contact trees, profiles,
// associations and friend requests) with the app pointed at it, the alumni screens registered
// by name, and a navigation stack over a plain first screen, as the home screen is below the hub.
class AlumniNetworkStandin final {
public:
    AlumniNetworkStandin();
    ~AlumniNetworkStandin();

    HttpStandin& server() { return m_server; }

    // A navigation stack over a plain first screen, with the screen of that class pushed.
    std::shared_ptr<platform::NavigationController> stackWith(const std::string& className) const;

private:
    HttpStandin m_server;
};

} // namespace test
