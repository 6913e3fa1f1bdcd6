/*
 * Ties a paged list to its one pending request. A subclass hands the request over with
 * setReqHeader(); it is dropped again when the reply arrives, when it fails, or through cancel(),
 * which also ends the pull animation.
 */
#include "app/base/CVBaseTableController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/api/ReqType.h"
#include "platform/ui/Image.h"

using namespace platform;

CVBaseTableController::CVBaseTableController() = default;

CVBaseTableController::~CVBaseTableController() {
    // The manager knows this object by plain pointer, so it has to be unregistered before the
    // members go.
    gNetworkManager().unregistNetwork(this);
    m_reqHeader.reset();
}

void CVBaseTableController::viewDidLoad() {
    PXTableController::viewDidLoad();
    setPagemax(20);
    const Color grey = Color::darkGrayColor();
    refreshHeaderView()->restyle(grey, Image::named("blackArrow.png"),
                                 ActivityIndicatorViewStyle::Gray);
    refreshFooterView()->restyle(grey, Image::named("blackArrowUp.png"),
                                 ActivityIndicatorViewStyle::Gray);
}

void CVBaseTableController::cancel(bool animated) {
    std::lock_guard guard(m_lock);
    // With nothing pending the loading state is not touched either.
    if (!m_reqHeader || !m_reqHeader->hasRequest())
        return;
    gNetworkManager().cancelHeader(m_reqHeader);
    m_reqHeader.reset();
    if (isReloading())
        doneLoadingTableViewData(animated);
    else if (isMoreing())
        doneMoreingTableViewData(animated);
}

void CVBaseTableController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    PXTableController::networkFinished(header);
    // Dropped after the base class has run, so reqHeader() is still set during its handling.
    m_reqHeader.reset();
}

std::optional<std::string> CVBaseTableController::failureText(const NetworkHeader& header) {
    switch (reqTypeOf(header)) {
    case ReqType::AddressBookSearch:
        return "没有查询到相关信息！";
    case ReqType::Download:
    case ReqType::ResizedDownload:
        return std::nullopt;
    default:
        break;
    }
    // The data of a failed record is the message to show when it is text.
    if (const auto* text = header.dataText())
        return *text;
    return std::nullopt;
}

void CVBaseTableController::networkFailed(const std::shared_ptr<NetworkHeader>& header) {
    PXTableController::networkFailed(header);
    // A null header, or a failure without text, shows no toast.
    if (header)
        if (const auto text = failureText(*header))
            Dialog::simpleToast(*text);
    m_reqHeader.reset();
}
