#pragma once

#include "PXLibrary/PXFadeImageViewDelegate.h"
#include "PXLibrary/PXImageFetcher.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXImageProtocol.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <optional>
#include <string>

// An image view that shows a remote picture: at once when the image manager has it, faded in
// when its download arrives.
class PXFadeImageView : public platform::ImageView, public PXImageProtocol {
public:
    explicit PXFadeImageView(const platform::Rect& frame = {});
    ~PXFadeImageView() override;

    // Creation from a layout.
    void awakeFromNib();

    // Starts a fetch of its own; only the latest fetch is shown.
    void fetchPXImage(const std::shared_ptr<PXImageOption>& option);
    using platform::ImageView::setImage;
    // Shows this picture instead of what a fetch under way would bring. With animateShow: the
    // first picture always fades in over 0.75 s; a change fades out and in when Animate, else it
    // is set at once. No picture clears the view at once.
    void setImage(const platform::Image& image, bool Animate);
    // The image manager's delivery of the latest fetch.
    void PXImage(const platform::Image& image, bool FetchResult, const std::any& Info) override;
    // While the fetch has not ended: stops waiting for it (the download goes on for others) and
    // forgets the delegate.
    void cancel();

    PXFadeImageViewDelegate* pxImgDelegate() const { return m_delegate.get(); }
    void setPxImgDelegate(PXFadeImageViewDelegate* delegate) { m_delegate = delegate; }
    const std::string& key() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    bool loadFinished() const { return m_loadFinished; }
    const std::shared_ptr<PXImageOption>& option() const { return m_option; }
    bool animateShow() const { return m_animateShow; }
    void setAnimateShow(bool animate) { m_animateShow = animate; }

private:
    void shownAtOnce(const platform::Image& image);
    void asked(bool accepted);
    void report(bool finished);
    void show(const platform::Image& image, bool Animate);

    platform::DelegateRef<PXFadeImageViewDelegate> m_delegate;
    std::string m_key;
    bool m_loadFinished = false;
    std::shared_ptr<PXImageOption> m_option;
    bool m_animateShow = true;
    std::optional<platform::Image> m_tmpImg; // the next picture, held while the view fades out
    PXImageFetcher m_fetcher;
};
