/*
 * Walks the sections of a reply once, filling the app-wide section list and contact map, and hands
 * the collected contacts to the store in one call at the end.
 */
#include "UI/IM/service/ContactFiling.h"

#include "UI/IM/service/IMDBManager.h"
#include "app/state/GlobalSetting.h"
#include "app/model/AlumniTouchInfo.h"

void ContactFiling::file(const std::vector<std::shared_ptr<AlumniTouchInfo>>& sections) {
    auto& setting = gSetting();
    setting.alumnsList().clear();
    std::vector<std::shared_ptr<AlumniFriend>> contacts;
    for (const auto& section : sections) {
        if (!section)
            continue;
        setting.alumnsList().push_back(section);
        for (const auto& member : section->list()) {
            if (!member)
                continue;
            const auto key = section->linkManKey(*member);
            // A key that occurs twice keeps the later member in the map, while contacts gets both.
            setting.imLinkManInfo()[key] = member;
            member->setId(key);
            contacts.push_back(member);
        }
    }
    IMDBManager::shareDBManager().insertFriends(contacts);
}
