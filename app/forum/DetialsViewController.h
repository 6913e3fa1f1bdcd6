/*
 * The screen for a single club, which is handed over through setClub and read when the view loads.
 */
#pragma once

#include "app/base/QZBaseViewController.h"

#include <memory>

class Club;

namespace platform {
class Button;
class ImageView;
class Label;
class TextView;
} // namespace platform

// A club's details with its introduction and a join button.
class DetialsViewController final : public QZBaseViewController {
public:
    // Call this before the view loads. A later call changes the club that joinClick uses, but not
    // the texts already shown. Null is accepted.
    void setClub(std::shared_ptr<Club> club) { m_club = std::move(club); }
    const std::shared_ptr<Club>& club() const { return m_club; }

    void joinClick();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Club> m_club;
    // The views below are null until viewDidLoad creates them.
    std::shared_ptr<platform::ImageView> m_headerImg;
    std::shared_ptr<platform::Label> m_titleLabel;
    std::shared_ptr<platform::Label> m_numLabel;
    std::shared_ptr<platform::Label> m_nameLabel;
    std::shared_ptr<platform::TextView> m_textView;
    std::shared_ptr<platform::Button> m_redJoinBtn;
};
