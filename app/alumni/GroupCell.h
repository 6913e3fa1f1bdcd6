#pragma once

#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

class AlumunsGroup;

namespace platform {
class Button;
class ImageView;
class Label;
} // namespace platform

// A class group of the search: avatar, class name, faculty, members and the join button.
class GroupCell final : public platform::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "classmateCellId";
    static constexpr const char* kJoin = "加入";
    static constexpr const char* kJoined = "已加入";
    static constexpr const char* kWaiting = "待审核";

    GroupCell();

    // Fills the row; the join button takes its action only while the user may still apply.
    void reloadContent(const AlumunsGroup& group, std::function<void()> joinAction);

    const std::shared_ptr<platform::ImageView>& headerIV() const { return m_headerIV; }
    const std::shared_ptr<platform::Label>& nameL() const { return m_nameL; }
    const std::shared_ptr<platform::Label>& deptL() const { return m_deptL; }
    const std::shared_ptr<platform::Label>& numL() const { return m_numL; }
    const std::shared_ptr<platform::Button>& joinBtn() const { return m_joinBtn; }

private:
    std::shared_ptr<platform::ImageView> m_headerIV;
    std::shared_ptr<platform::Label> m_nameL;
    std::shared_ptr<platform::Label> m_deptL;
    std::shared_ptr<platform::Label> m_numL;
    std::shared_ptr<platform::Button> m_joinBtn;
};
