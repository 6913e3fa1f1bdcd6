/*
 * Fetches a list of picture paths and shows them as a scrolling grid that builds thumbnails near
 * the visible part and drops the others. A reply goes through paths to loadPic, which sizes the
 * scroll view and clears the old grid; from then on showVisibleThumbnails runs at each scroll
 * event. The thumbnails are kept in a map by picture index, and the list given to the viewer is
 * rebuilt from it, so the two stay in step.
 */
#include "app/anniversary/PatyImageViewController.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/home/PictureViewer.h"
#include "app/ui/Dialog.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>

namespace {

// The paths of the reply: a list whose first element is one text of paths joined by ",".
std::vector<std::string> paths(const NetworkHeader& header) {
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* data = std::any_cast<nlohmann::json>(&header.data());
    if (!data || !data->is_array() || data->empty() || !data->front().is_string())
        return {};
    const auto& joined = data->front().get_ref<const std::string&>();
    if (joined.empty())
        return {};
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const auto comma = joined.find(',', from);
        // At the last piece comma is npos, and substr cuts the huge count down to the end of the
        // text. "a,b" gives "a" and then "b"; "a,,b" keeps an empty piece in the middle.
        pieces.push_back(joined.substr(from, comma - from));
        if (comma == std::string::npos)
            return pieces;
        from = comma + 1;
    }
}

} // namespace

PatyImageViewController::PatyImageViewController() = default;

PatyImageViewController::~PatyImageViewController() = default;

void PatyImageViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("宣传画册");
    // Created before the request, because the reply lays out its grid in it.
    m_scView = std::make_shared<platform::ScrollView>(view()->bounds());
    m_scView->setName("scView");
    view()->addSubview(m_scView);
    m_imageViews.clear();
    gNetworkManager().patyImages(this);
}

void PatyImageViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Replies to other requests are ignored, and an empty list keeps the pictures already shown.
    if (!header || reqTypeOf(*header) != ReqType::PatyImages)
        return;
    auto found = paths(*header);
    if (found.empty())
        return;
    m_urls = std::move(found);
    loadPic();
}

void PatyImageViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    Dialog::simpleToast("获取画册失败，请返回重试！");
}

void PatyImageViewController::loadPic() {
    const double w = view()->bounds().width;
    // Ten pictures give 10 * 105 + 40 = 1090 points.
    const double height = static_cast<double>(m_urls.size()) * kPitch + 40;
    m_scView->setFrame({0, 0, w, height});
    m_scView->setContentSize({320, height + 2600});
    m_scView->setDelegate(this);
    // Thumbnails are keyed by index, so those of an earlier list would pass for the new pictures
    // if they stayed.
    for (const auto& [index, thumbnail] : m_thumbnails)
        thumbnail->removeFromSuperview();
    m_thumbnails.clear();
    showVisibleThumbnails();
}

void PatyImageViewController::scrollViewDidScroll(platform::ScrollView&) {
    showVisibleThumbnails();
}

// The scroll view reaches below the screen (it is as tall as the grid): what shows is the part
// of it inside this screen's view.
void PatyImageViewController::showVisibleThumbnails() {
    if (m_urls.empty())
        return;
    const double screen = view()->bounds().height;
    const double top = m_scView->contentOffset().y - m_scView->frame().y;
    const auto rowAt = [](double y) {
        // Rows start 20 points down. The test keeps a negative value out of the unsigned cast.
        return y <= 20 ? std::size_t(0) : static_cast<std::size_t>((y - 20) / kPitch);
    };
    // One screen is added above and one below. With a height of 480 and top at 1000, the rows run
    // from 4 to 18, so first is 12 and end is 57, each capped at the number of pictures.
    const std::size_t first = std::min(m_urls.size(), rowAt(top - screen) * 3);
    const std::size_t end = std::min(m_urls.size(), (rowAt(top + 2 * screen) + 1) * 3);
    for (auto it = m_thumbnails.begin(); it != m_thumbnails.end();) {
        if (it->first >= first && it->first < end) {
            ++it;
            continue;
        }
        it->second->removeFromSuperview();
        // erase returns the next element, as the erased iterator is no longer valid.
        it = m_thumbnails.erase(it);
    }
    for (std::size_t i = first; i < end; ++i)
        if (!m_thumbnails.count(i))
            m_thumbnails.emplace(i, makeThumbnail(i));
    m_imageViews.clear();
    // The map is ordered by index, which puts the list in album order.
    for (const auto& [index, thumbnail] : m_thumbnails)
        m_imageViews.push_back(thumbnail);
}

std::shared_ptr<platform::ImageView> PatyImageViewController::makeThumbnail(std::size_t i) {
    const double w = view()->bounds().width;
    const auto column = static_cast<double>(i % 3), row = static_cast<double>(i / 3);
    auto thumb = std::make_shared<platform::ImageView>(
        platform::Rect{(w - 300) / 2 + column * kPitch, row * kPitch + 20, kThumb, kThumb});
    thumb->setName("picture" + std::to_string(i));
    thumb->setTag(static_cast<int>(i));
    thumb->setUserInteractionEnabled(true);
    // Aspect fill lets a picture that is not square spill over the frame, so it has to be clipped.
    thumb->setClipsToBounds(true);
    thumb->setContentMode(platform::ContentMode::ScaleAspectFill);
    // The thumbnail owns this handler; a strong pointer in it would keep the thumbnail alive
    // forever.
    std::weak_ptr<platform::ImageView> weak = thumb;
    thumb->addTapHandler([this, weak] {
        if (auto tapped = weak.lock())
            tapImage(*tapped);
    });
    ImageViewHttpFetch::fetchImageFromURLScaleSize(
        thumb, gNetworkManager().serviceBases().main + "/" + m_urls[i], true, {250, 250},
        platform::Image::named("image_loading"));
    m_scView->addSubview(thumb);
    return thumb;
}

void PatyImageViewController::tapImage(const platform::ImageView& imageView) {
    // The cast to this class comes first because the delegate interface is a separate base. The
    // controller must be owned by a shared_ptr for shared_from_this to work.
    const std::shared_ptr<PictureViewerDelegate> self =
        std::static_pointer_cast<PatyImageViewController>(shared_from_this());
    PictureViewer::showFrom(m_imageViews, imageView, self);
}

void PatyImageViewController::willDismissWithSelectedView(PictureViewer&, platform::View*) {}
