/*
 * Keeps the club to show and the two views for it; the club is read only when the view loads, so
 * setCampus has to be called before that.
 */
#pragma once

#include "app/base/CVBaseViewController.h"

#include <memory>

class Campus;

namespace platform {
class Label;
class TextView;
} // namespace platform

// "社团简要介绍": a club's name and introduction.
class CampusDetailViewController final : public CVBaseViewController {
public:
    void setCampus(std::shared_ptr<Campus> campus) { m_campus = std::move(campus); }
    void backAction();

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<Campus> m_campus;
    std::shared_ptr<platform::Label> m_name;
    std::shared_ptr<platform::TextView> m_desc;
};
