/*
 * Carries one picture download from the ask to the screen. A constructor with a target registers
 * the ask in DownLoadTargets and notes the target's picture serial. start then ends early, shows a
 * stored picture or sends a request, whose good answer passes through didGetImage and show. The
 * paths that finish a started tool lead to end, which removes the spinner, settles the ask and
 * runs the done callback that lets the queue go on.
 */
#include "PXLibrary/DownLoadImageTool.h"

#include "PXLibrary/DownLoadTool.h"
#include "PXLibrary/ImageAddition.h"
#include "PXLibrary/PictureFailures.h"
#include "platform/Paths.h"
#include "platform/WhileAlive.h"

#include <cstdio>

using namespace platform;

namespace {
// Percent-escapes what may not stand in an address: spaces, quotes, brackets and non-ASCII bytes.
std::string escapedUrl(const std::string& url) {
    // The percent sign itself passes through, so an address that is already escaped is not escaped
    // twice: "a b%20c" becomes "a%20b%20c". A non-ASCII character is escaped byte by byte.
    std::string out;
    for (const unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7F ||
            std::string_view("\"<>\\^`{|}").find(char(c)) != std::string_view::npos) {
            // Room for the percent sign, two hex digits and the closing null.
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            out += escape;
        } else {
            out += char(c);
        }
    }
    return out;
}

// Zero by zero stands for a size that was not set; a size with just one side zero counts as set.
bool isZero(Size size) {
    return size.width == 0 && size.height == 0;
}
} // namespace

DownLoadImageTool::DownLoadImageTool(const std::string& url, std::shared_ptr<ImageView> imageView,
                                     bool toSavePicture, const std::string& imageFilePath, int Tag,
                                     DownLoadOperationDelegate* delegate)
    : m_strImageURL(url), m_imgvToShow(std::move(imageView)), m_needToSave(toSavePicture),
      m_imageFilePath(imageFilePath), m_delegate(delegate), m_tag(Tag) {
    // The ask is registered here and not in start, so a tool still waiting in the queue is already
    // outdated when its view asks for another picture.
    if (m_imgvToShow) {
        m_serial = DownLoadTargets::shared().ask(target());
        m_pictureSerial = targetPictureSerial();
    }
}

DownLoadImageTool::DownLoadImageTool(const std::string& url, std::shared_ptr<Button> button,
                                     bool toSavePicture, const std::string& imageFilePath, int Tag,
                                     unsigned state, DownLoadOperationDelegate* delegate)
    : m_strImageURL(url), m_button(std::move(button)), m_state(state), m_needToSave(toSavePicture),
      m_imageFilePath(imageFilePath), m_delegate(delegate), m_tag(Tag) {
    if (m_button) {
        // The button state is part of the target, so downloads for two states of one button do not
        // displace each other.
        m_serial = DownLoadTargets::shared().ask(target());
        m_pictureSerial = targetPictureSerial();
    }
}

DownLoadImageTool::DownLoadImageTool(const std::string& url, bool toSavePicture,
                                     const std::string& imageFilePath, int Tag,
                                     DownLoadOperationDelegate* delegate)
    : m_strImageURL(url), m_needToSave(toSavePicture), m_imageFilePath(imageFilePath),
      m_delegate(delegate), m_tag(Tag) {}

DownLoadImageTool::~DownLoadImageTool() {
    // Drops a request still under way when the last owner lets go; the done callback is not run on
    // this path.
    if (m_client && m_requestId)
        m_client->cancel(*m_requestId);
}

DownLoadTargets::Target DownLoadImageTool::target() const {
    if (m_imgvToShow)
        return {m_imgvToShow.get(), 0};
    return {m_button.get(), m_state};
}

std::uint64_t DownLoadImageTool::targetPictureSerial() const {
    if (m_imgvToShow)
        return m_imgvToShow->imageSerial();
    return m_button ? m_button->backgroundImageSerial(m_state) : 0;
}

// Example: a view asks for one picture under serial 5, then for another under serial 6. When the
// first arrives, isLatest fails for 5 and the view keeps what it has. The picture serial covers
// the other case, where the view was given a picture directly without a new ask.
bool DownLoadImageTool::targetWaits() const {
    return (m_imgvToShow || m_button) && DownLoadTargets::shared().isLatest(target(), m_serial) &&
           targetPictureSerial() == m_pictureSerial;
}

Image DownLoadImageTool::prepared(const Image& image) const {
    if (image.isNull())
        return image;
    // Scaling wins when both sizes are set; the clip size is then ignored.
    if (!isZero(m_scaleSize))
        return ImageAddition::resizeImageTo(image, m_scaleSize);
    if (!isZero(m_clipSize))
        return ImageAddition::clipImageFromOriginToNewSize(image, m_clipSize);
    return image;
}

// May finish before it returns: the early exits call end, and so done, right here. The caller must
// therefore have its own bookkeeping in place before calling.
void DownLoadImageTool::start(HttpClient& client, std::function<void()> done) {
    m_done = std::move(done);
    if (m_cancelled || m_strImageURL.empty()) {
        end();
        return;
    }
    // A picture that failed is not fetched again until the user asks anew.
    auto& failures = PictureFailures::shared();
    // Ends as finished without telling the delegate, since there is no picture to hand over.
    if (failures.hasFailed(m_strImageURL)) {
        m_finished = true;
        end();
        return;
    }
    // A download of the same address that ended since the ask left its picture on file
    if (m_needToSave) {
        // The file holds the picture as didGetImage stored it, already scaled or clipped, so it is
        // shown without going through prepared again.
        if (const Image stored = DownLoadTool::loadImageFromCacheWithFilePath(m_imageFilePath);
            !stored.isNull()) {
            m_finished = true;
            show(stored);
            end();
            return;
        }
    }
    // The round is taken at the start and handed over with a failure, so the failure is filed
    // under the round the download began in, even if the round has moved on by then.
    m_round = failures.round();
    m_finished = false;
    if (m_isAnimating)
        showSpinner();
    HttpRequest request;
    request.url = escapedUrl(m_strImageURL);
    m_client = &client;
    m_requestId = client.send(
        std::move(request),
        platform::whileAlive(this,
                             [](DownLoadImageTool& self, const HttpResponse& response) {
                                 // Cleared before the delegate can be called: a cancel from inside
                                 // its callback then finds no request and does not run end a
                                 // second time.
                                 self.m_requestId.reset();
                                 self.m_finished = true;
                                 // Only a 2xx answer can hold the picture; anything
                                 // else is a failed download.
                                 const bool ok = response.status >= 200 && response.status < 300;
                                 const Image image = ok ? Image::fromData(response.body) : Image();
                                 if (image.isNull())
                                     self.failed();
                                 // A 2xx body that is no picture is remembered as failed and still
                                 // goes on, so the delegate gets a null picture. A 404 is
                                 // remembered as failed too, but the delegate hears nothing.
                                 if (ok)
                                     self.didGetImage(image);
                                 self.end();
                             }),
        platform::whileAlive(this, [](DownLoadImageTool& self, const HttpError&) {
            // A transport error counts as a failed address like a bad answer does, and the
            // delegate is not called.
            self.m_requestId.reset();
            self.m_finished = true;
            self.failed();
            self.end();
        }));
}

void DownLoadImageTool::didGetImage(const Image& image) {
    // The prepared picture is what gets stored, not the downloaded bytes, so a scaled download
    // leaves a scaled PNG on file.
    const Image picture = prepared(image);
    if (!picture.isNull() && !m_imageFilePath.empty() && m_needToSave)
        writeFileAtomically(m_imageFilePath, picture.pngData());
    show(picture);
}

void DownLoadImageTool::show(const Image& picture) {
    // Holds a reference until show returns, in case the delegate drops the last other one. Going
    // through the weak pointer gives null instead of throwing when no shared pointer owns the
    // tool.
    auto keep = weak_from_this().lock();
    if (!picture.isNull() && targetWaits()) {
        if (m_imgvToShow)
            m_imgvToShow->setImage(picture);
        else
            m_button->setBackgroundImage(picture, m_state);
    }
    // The delegate is told even when the target has moved on to another picture.
    if (auto* delegate = m_delegate.get())
        delegate->asycImageCallBack(picture, m_tag);
}

void DownLoadImageTool::failed() {
    PictureFailures::shared().failed(m_strImageURL, m_round);
}

// A tool that has not started just gets the flag, and start ends it when its turn comes. A running
// one ends here, and end runs done, which is how the queue gets its slot back.
void DownLoadImageTool::cancel() {
    m_cancelled = true;
    if (m_client && m_requestId) {
        m_client->cancel(*m_requestId);
        m_requestId.reset();
        end();
    }
}

void DownLoadImageTool::end() {
    removeSpinner();
    if (m_imgvToShow || m_button)
        DownLoadTargets::shared().served(target(), m_serial);
    // The callback is emptied before it runs, so a second end finds nothing to call. It comes last
    // because the queue drops its reference to this tool in it.
    if (auto done = std::exchange(m_done, nullptr))
        done();
}

void DownLoadImageTool::showSpinner() {
    View* host = m_imgvToShow ? static_cast<View*>(m_imgvToShow.get()) : m_button.get();
    if (!host)
        return;
    m_activityView = std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::White);
    const Rect spinner = m_activityView->frame();
    const Rect frame = host->frame();
    // Centred in the host's own coordinates: a 20 by 20 spinner on a 100 by 60 view lands at 40,
    // 20.
    m_activityView->setFrame({(frame.width - spinner.width) / 2,
                              (frame.height - spinner.height) / 2, spinner.width, spinner.height});
    host->addSubview(m_activityView);
    m_activityView->startAnimating();
}

void DownLoadImageTool::removeSpinner() {
    if (!m_activityView)
        return;
    m_activityView->stopAnimating();
    m_activityView->removeFromSuperview();
    m_activityView.reset();
}
