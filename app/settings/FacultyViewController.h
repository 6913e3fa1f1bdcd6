#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/settings/ChoiceListViewController.h"
#include "app/settings/getDept.h"
#include "platform/ui/Delegate.h"

#include <memory>
#include <string>
#include <vector>

class Faculty;
class Grade;
class UserInfo;

namespace platform {
class Button;
} // namespace platform

// One list that picks by type: "dept" (a faculty) and "classFind" (a class of a year and a
// faculty) hand the choice to their delegate; "province" (provinces, then the cities of the one
// chosen), "major" (faculties: saves the faculty, then resets the class) and "class" (the classes
// of the profile's year and faculty) edit the own profile. "class" and "classFind" offer to
// create a new class.
class FacultyViewController final : public ChoiceListViewController, public SignedInScreen {
public:
    static constexpr const char* kProvince = "province";
    static constexpr const char* kMajor = "major";
    static constexpr const char* kClass = "class";
    static constexpr const char* kDept = "dept";
    static constexpr const char* kClassFind = "classFind";

    FacultyViewController();
    ~FacultyViewController() override;

    const std::string& typeFlag() const { return m_typeFlag; }
    void setTypeFlag(std::string typeFlag) { m_typeFlag = std::move(typeFlag); }
    // The types that edit the own profile.
    bool needsSignedInUser() const override;
    const std::shared_ptr<UserInfo>& myDetial() const { return m_myDetial; }
    void setMyDetial(std::shared_ptr<UserInfo> detial) { m_myDetial = std::move(detial); }
    const std::string& inYearStr() const { return m_inYearStr; }
    void setInYearStr(std::string year) { m_inYearStr = std::move(year); }
    const std::string& majorIdStr() const { return m_majorIdStr; }
    void setMajorIdStr(std::string facultyId) { m_majorIdStr = std::move(facultyId); }
    getDept* delegete() const { return m_delegete.get(); }
    void setDelegete(getDept* delegate) { m_delegete = delegate; }
    const std::shared_ptr<platform::View>& footerView() const { return m_footerView; }

    void doEdit();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;
    void didChoose(std::size_t row, const Choice& choice) override;

private:
    // Which profile update the screen waits for: "major" saves the faculty, then the class.
    enum class Saving { Nothing, Faculty, ClassName };

    void addCreateClassFooter();
    void showList(const NetworkHeader& header);
    // Sends one profile update; false when nobody is signed in.
    bool save(const std::string& key, const std::string& value, Saving step);
    void saveAnswered(const NetworkHeader& header, bool succeeded);

    std::string m_typeFlag;
    std::shared_ptr<UserInfo> m_myDetial;
    std::string m_inYearStr;
    std::string m_majorIdStr;
    platform::DelegateRef<getDept> m_delegete;
    std::shared_ptr<platform::View> m_footerView;
    std::vector<std::shared_ptr<Faculty>> m_faculties;
    std::vector<std::shared_ptr<Grade>> m_grades;
    std::weak_ptr<NetworkHeader> m_save;
    Saving m_saving = Saving::Nothing;
};
