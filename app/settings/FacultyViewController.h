#pragma once

#include "app/settings/ChoiceListViewController.h"

#include <memory>
#include <string>

class UserInfo;

namespace platform {
class Button;
} // namespace platform

// The profile's pickers by type: "province" (provinces, then the cities of the one chosen),
// "major" (faculties: saves the faculty and resets the class) and "class" (the classes of the
// profile's year and faculty, or a new one through the editor).
class FacultyViewController final : public ChoiceListViewController {
public:
    static constexpr const char* kProvince = "province";
    static constexpr const char* kMajor = "major";
    static constexpr const char* kClass = "class";

    FacultyViewController();
    ~FacultyViewController() override;

    const std::string& typeFlag() const { return m_typeFlag; }
    void setTypeFlag(std::string typeFlag) { m_typeFlag = std::move(typeFlag); }
    const std::shared_ptr<UserInfo>& myDetial() const { return m_myDetial; }
    void setMyDetial(std::shared_ptr<UserInfo> detial) { m_myDetial = std::move(detial); }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;
    void didChoose(const Choice& choice) override;

private:
    void createClass();
    // A reply to a save of this screen; the screen goes once the first save succeeded and no
    // save is still on its way.
    void saveAnswered(const NetworkHeader& header, bool succeeded);

    std::string m_typeFlag;
    std::shared_ptr<UserInfo> m_myDetial;
    std::shared_ptr<platform::Button> m_newClassBtn;
    std::weak_ptr<NetworkHeader> m_firstSave;
    int m_savesPending = 0;
    bool m_firstSaved = false;
};
