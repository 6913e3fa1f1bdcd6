#pragma once

#include "PXLibrary/PXImageFetcher.h"
#include "PXLibrary/PXImageOption.h"
#include "PXLibrary/PXImageProtocol.h"
#include "PXLibrary/standalone/PXFadeButtonDelegate.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>
#include <string>

// A button whose background picture for the normal state is a remote picture, shown as the
// fading image view shows its picture.
class PXFadeButton final : public platform::Button, public PXImageProtocol {
public:
    explicit PXFadeButton(const platform::Rect& frame = {});
    ~PXFadeButton() override;

    // Starts a fetch of its own; only the latest fetch is shown. The option is kept.
    void fetchPXImage(const std::shared_ptr<PXImageOption>& option);
    using platform::Button::setImage;
    // Shows this picture instead of what a fetch under way would bring. The first picture always
    // fades in over 0.75 s; a change fades out and in when Animate, else it is set at once. No
    // picture clears the background at once.
    void setImage(const platform::Image& image, bool Animate);
    void PXImage(const platform::Image& image, bool FetchResult, const std::any& Info) override;
    // While the fetch has not ended: stops waiting for it (the download goes on for others).
    void cancel();

    PXFadeButtonDelegate* pxImgDelegate() const { return m_delegate.get(); }
    void setPxImgDelegate(PXFadeButtonDelegate* delegate) { m_delegate = delegate; }
    const std::string& key() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    bool loadFinished() const { return m_loadFinished; }
    const std::shared_ptr<PXImageOption>& option() const { return m_option; }

private:
    void showBackground(const platform::Image& image, bool clearForeground);
    void report(bool finished);
    void show(const platform::Image& image, bool Animate);

    platform::DelegateRef<PXFadeButtonDelegate> m_delegate;
    std::string m_key;
    bool m_loadFinished = false;
    std::shared_ptr<PXImageOption> m_option;
    std::optional<platform::Image> m_tmpImg; // the next picture, held while the button fades out
    PXImageFetcher m_fetcher;
};
