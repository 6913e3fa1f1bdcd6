#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <string>

class AlumniFriend;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A contact under an open section header: picture, name, and a waiting mark while the user's
// membership waits for approval.
class ChildCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "ChildCell";

    ChildCell();

    // The contact of a section with this code ("2" and "3" are groups).
    void setContact(const AlumniFriend& contact, const std::string& sectionCode);

    const std::shared_ptr<platform::ImageView>& headerImg() const { return m_headerImg; }
    const std::shared_ptr<platform::Label>& titleLable() const { return m_titleLable; }
    const std::shared_ptr<platform::Button>& waitBtn() const { return m_waitBtn; }

private:
    std::shared_ptr<platform::ImageView> m_headerImg;
    std::shared_ptr<platform::Label> m_titleLable;
    std::shared_ptr<platform::Button> m_waitBtn;
};
