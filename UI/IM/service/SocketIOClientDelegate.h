#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

class SocketIOClient;

// What a socket.io connection reports; every call on the main thread.
class SocketIOClientDelegate {
public:
    virtual ~SocketIOClientDelegate() = default;
    // The server's connect packet arrived: events go out from now on.
    virtual void socketIODidConnect(SocketIOClient& client) = 0;
    // The connection, or the attempt to make one, ended without being asked to.
    virtual void socketIODidDisconnect(SocketIOClient& client, const std::string& reason) = 0;
    // acknowledge sends the acknowledgement the event asked for; it does nothing when the event
    // asked for none or its connection has ended.
    virtual void didReceiveEvent(SocketIOClient& client, const std::string& name,
                                 nlohmann::json args, std::function<void()> acknowledge) = 0;
    virtual void onError(SocketIOClient& client, const std::string& error) = 0;
};
