#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/IndexPath.h"

#include <any>
#include <memory>

class PXTableBean;
class PXTableController;

// What a bean-driven list tells its host; every operation is optional.
class PXTableDelegate : public platform::DelegateAnchor {
public:
    // A refresh was accepted; its request is about to go.
    virtual void pxTableRefreshWillStart(PXTableController& /*table*/) {}
    virtual void pxTableMoreWillStart(PXTableController& /*table*/) {}
    // A reply was handled (true) or a request failed (false); Data is the record's data.
    virtual void LoadDone(PXTableController& /*table*/, bool /*LoadDone*/,
                          const std::any& /*Data*/) {}
    virtual void DidSelectItem(PXTableController& /*table*/,
                               const std::shared_ptr<PXTableBean>& /*item*/,
                               platform::IndexPath /*AtIndexPath*/) {}
    virtual void pxTableDidScroll(PXTableController& /*table*/) {}
    virtual void didDeleteItem(PXTableController& /*table*/, const std::any& /*item*/,
                               const std::any& /*atIndex*/) {}
};
