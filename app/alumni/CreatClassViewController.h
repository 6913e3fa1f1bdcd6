/*
 * Declares the form that creates a class: the caller sets year and faculty, the user types the
 * name, and save sends all three.
 */
#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "app/base/QZBaseViewController.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <string>

// "创建班级": a new class of the entry year and faculty it was given, named by the user.
class CreatClassViewController final : public QZBaseViewController,
                                       public platform::TextFieldDelegate,
                                       public SignedInScreen {
public:
    // The longest class name, in UTF-16 units.
    static constexpr std::uint32_t kMaxName = 20;

    CreatClassViewController();
    ~CreatClassViewController() override;

    // Both values are read when save runs and go into the request unchecked, so they have to be
    // set before the user confirms.
    const std::string& year() const { return m_year; }
    void setYear(std::string year) { m_year = std::move(year); }
    const std::string& fid() const { return m_fid; }
    void setFid(std::string fid) { m_fid = std::move(fid); }
    const std::shared_ptr<platform::TextField>& nameTF() const { return m_nameTF; }

    void save();

    // Decides on an edit before the field takes it; false means the field must not apply it.
    bool shouldChangeCharactersInRange(platform::TextField& textField, platform::TextRange range,
                                       const std::string& replacementString) override;

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    std::string m_year;
    std::string m_fid;
    // Null until viewDidLoad creates it.
    std::shared_ptr<platform::TextField> m_nameTF;
};
