#pragma once

#include "app/model/AlumniTouchInfo.h"
#include "app/model/Menu.h"
#include "app/model/ResetPassword.h"
#include "app/state/User.h"

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The app-wide state: the signed-in user (kept in the preferences store and rebuilt on every
// read), the chat contacts and groups, and the sections of the contact list.
class GlobalSetting final {
public:
    // A new record from the store on every call; nothing when nobody is stored. Any thread.
    std::shared_ptr<User> loginUser() const;
    // The login user's userId; empty when nobody is stored.
    std::string loginUserId() const;
    // Stores the user without its passwords; with nothing, removes the stored user. When a
    // signed-in user leaves (nobody, or another userId, is stored now) it posts
    // SignedInScreen::kSignedInUserChanged; when one arrives, the outcomes of their writes that
    // waited for them are told (WritesOnTheirWay). Main thread.
    void setLoginUser(const std::shared_ptr<User>& user);

    // The stored auth-code record, rebuilt on every read like the login user.
    std::shared_ptr<ResetPassword> getAuthCode() const;
    void setGetAuthCode(const std::shared_ptr<ResetPassword>& record);
    // The stored server menu; empty when none or an empty list is stored.
    std::vector<std::shared_ptr<Menu>> allMenus() const;
    void setAllMenus(const std::vector<std::shared_ptr<Menu>>& menus);

    // Contact records (friends, group members, chat members) by contact key.
    std::map<std::string, std::any>& imLinkManInfo() { return m_imLinkManInfo; }
    void setImLinkManInfo(std::map<std::string, std::any> value) {
        m_imLinkManInfo = std::move(value);
    }
    // Chat groups by group id.
    std::map<std::string, std::any>& imGroupInfo() { return m_imGroupInfo; }
    void setImGroupInfo(std::map<std::string, std::any> value) { m_imGroupInfo = std::move(value); }
    std::vector<std::shared_ptr<AlumniTouchInfo>>& alumnsList() { return m_alumnsList; }
    void setAlumnsList(std::vector<std::shared_ptr<AlumniTouchInfo>> value) {
        m_alumnsList = std::move(value);
    }

private:
    std::map<std::string, std::any> m_imLinkManInfo;
    std::map<std::string, std::any> m_imGroupInfo;
    std::vector<std::shared_ptr<AlumniTouchInfo>> m_alumnsList;
};

// The process's app-wide state.
GlobalSetting& gSetting();
