#pragma once

#include "PXLibrary/DownLoadOperationDelegate.h"
#include "PXLibrary/DownLoadTargets.h"
#include "platform/HttpClient.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One queued picture download: loads the address, prepares the picture (scaled, else clipped),
// stores it as PNG when asked and shows it on its image view or button state. The target shows
// it only while this was the last picture the target asked for and the target was given no other
// picture since (a reused cell that shows its row's own picture keeps it); a body that is no
// picture, or an answer other than 2xx, leaves the target as it was and stores nothing. A failed
// address is not fetched again until the user asks anew (PictureFailures); one stored since the
// ask (by a download of the same address before it) is shown from its file.
class DownLoadImageTool final : public std::enable_shared_from_this<DownLoadImageTool> {
public:
    DownLoadImageTool(const std::string& url, std::shared_ptr<platform::ImageView> imageView,
                      bool toSavePicture, const std::string& imageFilePath, int Tag,
                      DownLoadOperationDelegate* delegate);
    DownLoadImageTool(const std::string& url, std::shared_ptr<platform::Button> button,
                      bool toSavePicture, const std::string& imageFilePath, int Tag, unsigned state,
                      DownLoadOperationDelegate* delegate);
    DownLoadImageTool(const std::string& url, bool toSavePicture, const std::string& imageFilePath,
                      int Tag, DownLoadOperationDelegate* delegate);
    ~DownLoadImageTool();
    DownLoadImageTool(const DownLoadImageTool&) = delete;
    DownLoadImageTool& operator=(const DownLoadImageTool&) = delete;

    const std::string& imageUrl() const { return m_strImageURL; }
    bool finished() const { return m_finished; }
    void setFinished(bool finished) { m_finished = finished; }
    platform::Size clipSize() const { return m_clipSize; }
    void setClipSize(platform::Size size) { m_clipSize = size; }
    platform::Size scaleSize() const { return m_scaleSize; }
    void setScaleSize(platform::Size size) { m_scaleSize = size; }
    bool needToSave() const { return m_needToSave; }
    void setNeedToSave(bool save) { m_needToSave = save; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    bool isAnimating() const { return m_isAnimating; }
    void setIsAnimating(bool animating) { m_isAnimating = animating; }

    bool isCancelled() const { return m_cancelled; }
    bool isExecuting() const { return m_requestId.has_value(); }
    // A tool not yet started never starts; a running one drops its connection and shows nothing.
    void cancel();

    // Runs the download on the client; done runs once when the tool ends (not when cancelled).
    void start(platform::HttpClient& client, std::function<void()> done);

    // Scaled when scaleSize is set, else clipped when clipSize is set, else as it is.
    platform::Image prepared(const platform::Image& image) const;

private:
    DownLoadTargets::Target target() const;
    std::uint64_t targetPictureSerial() const;
    bool targetWaits() const;
    void didGetImage(const platform::Image& image);
    // On the target while it waits for it, and to the delegate.
    void show(const platform::Image& picture);
    void failed();
    void end();
    void showSpinner();
    void removeSpinner();

    std::string m_strImageURL;
    std::shared_ptr<platform::ImageView> m_imgvToShow;
    std::shared_ptr<platform::Button> m_button;
    unsigned m_state = 0;
    bool m_needToSave = false;
    std::string m_imageFilePath;
    platform::DelegateRef<DownLoadOperationDelegate> m_delegate;
    int m_tag = 0;
    platform::Size m_scaleSize;
    platform::Size m_clipSize;
    bool m_isAnimating = false;
    bool m_finished = false;
    bool m_cancelled = false;
    std::uint64_t m_serial = 0;
    std::uint64_t m_round = 0;         // the asking round the download started in
    std::uint64_t m_pictureSerial = 0; // the target's picture serial when it asked
    platform::HttpClient* m_client = nullptr;
    std::optional<platform::HttpClient::RequestId> m_requestId;
    std::function<void()> m_done;
    std::shared_ptr<platform::ActivityIndicatorView> m_activityView;
};
