/*
 * Loads a picture through the shared image manager. The placeholder goes up first; then either
 * fetchImage returns the image at once or a spinner runs until the PXImage callback. The hash of
 * the address is the key of the fetch, and the destructor cancels with the same hash.
 */
#include "app/home/AdvertImageView.h"

#include "PXLibrary/PXImageManager.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXUtil.h"
#include "platform/ui/ActivityIndicatorView.h"

AdvertImageView::AdvertImageView(const platform::Rect& frame) : platform::ImageView(frame) {}

AdvertImageView::~AdvertImageView() {
    // The address is stored only once it has been accepted, so an empty one means that no fetch
    // was started.
    if (!m_url.empty())
        PXImageManager::sharedInstance().cancelFetch(PXUtil::hashString(m_url), this);
}

void AdvertImageView::load(const std::string& url, const platform::Image& placeholder) {
    setImage(placeholder);
    if (!PXImageManager::acceptsUrl(url))
        return;
    m_url = url;
    auto option = std::make_shared<PXImageOption>();
    option->setUrl(url);
    option->setKey(PXUtil::hashString(url));
    // Needs the view to be owned by a shared pointer already, so load cannot be called from a
    // constructor.
    const std::shared_ptr<PXImageProtocol> self =
        std::static_pointer_cast<AdvertImageView>(View::shared_from_this());
    option->setDelegate(self);
    if (auto image = PXImageManager::sharedInstance().fetchImage(option)) {
        setImage(image);
        return;
    }
    m_spinner = std::make_shared<platform::ActivityIndicatorView>(
        platform::ActivityIndicatorViewStyle::Gray);
    m_spinner->setCenter(bounds().center());
    addSubview(m_spinner);
    m_spinner->startAnimating();
}

void AdvertImageView::PXImage(const platform::Image& image, bool FetchResult, const std::any&) {
    // The spinner goes on failure too; the placeholder then simply stays.
    stopSpinner();
    if (FetchResult && image)
        setImage(image);
}

void AdvertImageView::stopSpinner() {
    // There is no spinner when the image came at once, and the reset below makes a second call do
    // nothing.
    if (!m_spinner)
        return;
    m_spinner->stopAnimating();
    m_spinner->removeFromSuperview();
    m_spinner.reset();
}
