#pragma once

#include "PXLibrary/PXTableBean.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

// The base cell of bean-driven lists: it keeps the bean it shows; subclasses fill their views
// from it.
class PXTableCell : public platform::TableViewCell {
public:
    using platform::TableViewCell::TableViewCell;

    virtual void reloadContent(const std::shared_ptr<PXTableBean>& bean);

    const std::shared_ptr<PXTableBean>& tablebean() const { return m_tablebean; }
    void setTablebean(std::shared_ptr<PXTableBean> bean) { m_tablebean = std::move(bean); }

private:
    std::shared_ptr<PXTableBean> m_tablebean;
};
