#include "PXLibrary/PXTableCell.h"

// Shares ownership of the bean; an override should call this to keep tablebean current.
void PXTableCell::reloadContent(const std::shared_ptr<PXTableBean>& bean) {
    m_tablebean = bean;
}
