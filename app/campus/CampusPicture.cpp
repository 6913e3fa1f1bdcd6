/*
 * Forms addresses under the main service and has an image view fetch one of them with the options
 * for a list row.
 */
#include "app/campus/CampusPicture.h"

#include "PXLibrary/PXFadeImageView.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"

namespace {
constexpr std::uint32_t kCropToFill = 1;
}

std::string CampusPicture::serviceUrl(const std::string& path) {
    return gNetworkManager().serviceBases().main + path;
}

void CampusPicture::fetch(PXFadeImageView& view, const std::string& path) {
    const std::string url = serviceUrl(path);
    auto option = std::make_shared<PXImageOption>();
    // The key comes from the full address, so the same picture gets the same key in every row.
    option->setKey(PXUtil::hashString(url));
    option->setUrl(url);
    option->setCompress(true);
    const auto size = view.frame();
    // Taken from the frame at the time of the call, so set the frame first: 66 by 60 gives 132 by
    // 120.
    option->setCompressSize({size.width * 2, size.height * 2});
    option->setReleaseAutomatically(true);
    option->setCropType(kCropToFill);
    // The view must already be owned by a shared pointer, otherwise shared_from_this throws.
    option->setDelegate(std::static_pointer_cast<PXFadeImageView>(view.shared_from_this()));
    view.fetchPXImage(option);
}
