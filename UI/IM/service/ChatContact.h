#pragma once

#include <optional>
#include <string>

// What the chat layer reads of a contact in the app-wide contacts map, whichever record filed it
// (AlumniFriend or LinkUserInfo).
struct ChatContact {
    std::string id;
    std::string name;
    std::string head;

    // The contact filed under key; nothing when there is none.
    static std::optional<ChatContact> find(const std::string& key);
};
