/*
 * Reduces a contact of either record type to its id, name and head, copied out of the app-wide
 * map.
 */
#include "UI/IM/service/ChatContact.h"

#include "UI/IM/service/LinkUserInfo.h"
#include "app/state/GlobalSetting.h"
#include "app/model/AlumniFriend.h"

#include <memory>

std::optional<ChatContact> ChatContact::find(const std::string& key) {
    auto& contacts = gSetting().imLinkManInfo();
    auto found = contacts.find(key);
    if (found == contacts.end())
        return std::nullopt;
    // any_cast matches the exact stored type and gives null otherwise; a stored but empty pointer
    // also counts as no contact.
    if (auto* f = std::any_cast<std::shared_ptr<AlumniFriend>>(&found->second); f && *f)
        return ChatContact{(*f)->id(), (*f)->name(), (*f)->head()};
    if (auto* l = std::any_cast<std::shared_ptr<LinkUserInfo>>(&found->second); l && *l)
        return ChatContact{(*l)->userId(), (*l)->name(), (*l)->head()};
    return std::nullopt;
}
