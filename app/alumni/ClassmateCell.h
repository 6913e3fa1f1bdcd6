#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A person found by the classmate search: avatar, name, signature and the make-friend button.
class ClassmateCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "classmateCellId";

    // What a row shows of a person.
    struct Content {
        std::string head;
        std::string name;
        std::string signature;
    };

    ClassmateCell();

    void reloadContent(const Content& content, std::function<void()> makeFriendAction);

    const std::shared_ptr<platform::ImageView>& headerView() const { return m_headerView; }
    const std::shared_ptr<platform::Label>& nameL() const { return m_nameL; }
    const std::shared_ptr<platform::Label>& signL() const { return m_signL; }
    const std::shared_ptr<platform::Button>& makeFriendBtn() const { return m_makeFriendBtn; }

private:
    std::shared_ptr<platform::ImageView> m_headerView;
    std::shared_ptr<platform::Label> m_nameL;
    std::shared_ptr<platform::Label> m_signL;
    std::shared_ptr<platform::Button> m_makeFriendBtn;
};
