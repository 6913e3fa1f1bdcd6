#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>

class UserInfo;

// The one-field editor of the profile: the field of its label ("姓名", "手机" ...) saved with
// every space removed, or, with the label "创建新班级", a new class, made the user's class only
// when the editor joins it (the classmate search makes a class and changes no profile).
class EditInfoViewController final : public QZBaseViewController,
                                     public platform::TextFieldDelegate,
                                     public SignedInScreen {
public:
    static constexpr const char* kNewClass = "创建新班级";

    EditInfoViewController();
    ~EditInfoViewController() override;

    const std::string& typeTag() const { return m_typeTag; }
    void setTypeTag(std::string typeTag) { m_typeTag = std::move(typeTag); }
    const std::shared_ptr<UserInfo>& editInfo() const { return m_editInfo; }
    void setEditInfo(std::shared_ptr<UserInfo> info) { m_editInfo = std::move(info); }
    bool joinsNewClass() const { return m_joinsNewClass; }
    void setJoinsNewClass(bool joins) { m_joinsNewClass = joins; }
    const std::string& content() const { return m_content; }
    const std::shared_ptr<platform::TextField>& textFiled() const { return m_textFiled; }

    void save();
    bool textFieldShouldReturn(platform::TextField& textField) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    void createClass();

    std::string m_typeTag;
    std::shared_ptr<UserInfo> m_editInfo;
    bool m_joinsNewClass = true;
    std::string m_content;
    std::shared_ptr<platform::TextField> m_textFiled;
};
