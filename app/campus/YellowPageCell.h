#pragma once

#include "PXLibrary/PXTableCell.h"

#include <memory>

namespace platform {
class Label;
} // namespace platform

// A department row of the yellow pages: its name, with a disclosure indicator.
class YellowPageCell final : public PXTableCell {
public:
    static constexpr const char* kLayoutName = "YellowPageCell";

    YellowPageCell();
    static void registerLayout();

    void reloadContent(const std::shared_ptr<PXTableBean>& bean) override;

    const std::shared_ptr<platform::Label>& name() const { return m_name; }
    const std::shared_ptr<platform::Label>& tel() const { return m_tel; }
    const std::shared_ptr<platform::Label>& address() const { return m_address; }

private:
    std::shared_ptr<platform::Label> m_name;
    std::shared_ptr<platform::Label> m_tel;
    std::shared_ptr<platform::Label> m_address;
};
