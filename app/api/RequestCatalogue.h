#pragma once

#include "app/api/ReplyShapes.h"
#include "app/api/ReqType.h"

#include <cstdint>
#include <span>

// The service a request goes to; each has its own base and request form.
enum class Service { Main, Forum, Card };

// One endpoint of the wire protocol.
struct Endpoint {
    ReqType type;
    Service service;
    const char* path; // "" where no operation sends the type
    const char* tag;  // the record's reqName; "" where the operation sets none
    ReplyShape shape; // the payload of a successful reply
    // Acts for the signed-in user (sends their id, account or name, or asks for what is
    // theirs): never sent with nobody signed in, and its reply reaches nobody once that user
    // has left.
    bool forSignedInUser = false;
    // A write: it changes what the service keeps (an account, a password, a post, an order
    // ...), and this is its name as the user reads it ("修改密码"); nothing for a read. The same
    // write is not sent again from the same screen while it is on its way; it goes on when its
    // screen goes, and its outcome is then told under this name.
    const char* writes = nullptr;
    // What the user reads of a write that went out whole and got no reply (it may have been
    // carried out), with what to check first where that helps; nothing:
    // WritesOnTheirWay::kOutcomeUnknown.
    const char* outcomeUnknown = nullptr;
};

// Every request type of the API client, one row each, in the order of the types. A new endpoint
// is one row here and one operation of CVNetworkManager; a row of the user's own data says
// forSignedInUser.
class RequestCatalogue final {
public:
    static std::span<const Endpoint> endpoints();
    // The row of a request type; nothing for a type outside the catalogue (downloads, unknown
    // numbers).
    static const Endpoint* find(std::uint32_t reqType);
    static const Endpoint& row(ReqType type);
    // The service of a request type; the main service for a type outside the catalogue.
    static Service serviceOf(std::uint32_t reqType);
};
