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
    virtual void pxTableRefreshWillStart(PXTableController& table) { (void)table; }
    virtual void pxTableMoreWillStart(PXTableController& table) { (void)table; }
    // A reply was handled (true) or a request failed (false); Data is the record's data.
    virtual void LoadDone(PXTableController& table, bool LoadDone, const std::any& Data) {
        (void)table;
        (void)LoadDone;
        (void)Data;
    }
    virtual void DidSelectItem(PXTableController& table, const std::shared_ptr<PXTableBean>& item,
                               platform::IndexPath AtIndexPath) {
        (void)table;
        (void)item;
        (void)AtIndexPath;
    }
    virtual void pxTableDidScroll(PXTableController& table) { (void)table; }
    virtual void didDeleteItem(PXTableController& table, const std::any& item,
                               const std::any& atIndex) {
        (void)table;
        (void)item;
        (void)atIndex;
    }
};
