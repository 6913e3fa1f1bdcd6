/*
 * Shows a QR picture and two buttons that pass a share text to the message or mail composer.
 * viewDidLoad builds the views and then requests the share record; the reply supplies both the
 * text and the picture's address. Until then the placeholder picture is shown and the text is
 * empty. Each composer reports back to a didFinishWithResult overload, which closes it.
 */
#include "app/settings/ShareViewController.h"

#include "PXLibrary/ImageViewHttpFetch.h"
#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/PXUtil.h"
#include "app/api/CVNetworkManager.h"
#include "app/model/Share.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kPlaceholder = "tevo3.png";
constexpr double kCodeSide = 200;

// A picture path of the main service, or a whole address as it is.
std::string pictureAddress(const std::string& path) {
    if (!path.empty() && path.front() == '/')
        return gNetworkManager().serviceBases().main + path;
    return path;
}

} // namespace

ShareViewController::ShareViewController() = default;

ShareViewController::~ShareViewController() = default;

void ShareViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    setTitle("分享");
    // Laid out for a width of 320: (320 - 200) / 2 puts the picture at x = 60. It ends at y = 230,
    // 10 above the hint.
    m_codeImage = std::make_shared<platform::ImageView>(
        platform::Rect{(320 - kCodeSide) / 2, 30, kCodeSide, kCodeSide});
    m_codeImage->setName("codeImage");
    m_codeImage->setImage(platform::Image::named(kPlaceholder));
    view()->addSubview(m_codeImage);

    auto hint = std::make_shared<platform::Label>(platform::Rect{0, 240, 320, 24});
    hint->setText("扫描二维码下载i岚医");
    hint->setTextAlignment(platform::TextAlignment::Center);
    hint->setTextColor(platform::Color::grayColor());
    view()->addSubview(hint);

    // Pairs a button's name and title with the method it calls, so one loop can build both
    // buttons.
    struct Entry {
        const char* name;
        const char* title;
        void (ShareViewController::*action)();
    };
    const Entry entries[] = {
        {.name = "shareSMS", .title = "短信分享", .action = &ShareViewController::shareSMS},
        {.name = "shareMail", .title = "邮件分享", .action = &ShareViewController::shareMail},
    };
    // The buttons are 130 wide and 150 apart: one spans 20 to 150, the other 170 to 300, which
    // leaves 20 at each side of 320.
    double x = 20;
    for (const auto& entry : entries) {
        auto button = platform::Button::systemButton({x, 290, 130, 44});
        button->setName(entry.name);
        button->setTitle(entry.title);
        button->setBorder(0.5, platform::Color::lightGrayColor());
        button->setCornerRadius(5);
        // The method pointer is copied into the handler, because the entries array is gone by the
        // time the button is tapped.
        button->addAction(platform::ControlEvent::TouchUpInside,
                          [this, action = entry.action] { (this->*action)(); });
        view()->addSubview(button);
        x += 150;
    }
    // Sent last, so the image view that the reply fills already exists.
    gNetworkManager().share("", this);
}

void ShareViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    if (reqTypeOf(*header) != ReqType::Share)
        return;
    // Only the first record is used. An absent or empty list keeps the share from an earlier
    // reply.
    if (const auto* list = header->dataList<Share>(); list && !list->empty())
        m_share = list->front();
    // Also covers a list whose first entry is null.
    if (!m_share)
        return;
    m_shareBody = m_share->shareContent();
    ImageViewHttpFetch::fetchImageFromURLScaleSize(
        m_codeImage, pictureAddress(m_share->prcodePath()), true, {kCodeSide, kCodeSide},
        platform::Image::named(kPlaceholder));
}

void ShareViewController::shareSMS() {
    // The check comes first, so a device that can't send texts gets no composer.
    if (platform::MessageComposeViewController::canSendText())
        PXUtil::sendSMS(m_shareBody, {}, this);
}

void ShareViewController::shareMail() {
    if (!platform::MailComposeViewController::canSendMail())
        return;
    auto composer = std::make_shared<platform::MailComposeViewController>();
    // Without the delegate the composer's end would not reach didFinishWithResult, which is what
    // dismisses it.
    composer->setMailComposeDelegate(this);
    composer->navigationBar().setBarTintColor(platform::Color::blueColor());
    composer->setMessageBody(m_shareBody, false);
    presentViewController(composer, true);
}

// The result only decides the log line; the composer is dismissed in all three cases.
void ShareViewController::didFinishWithResult(platform::MessageComposeViewController& controller,
                                              platform::MessageComposeResult result) {
    switch (result) {
    case platform::MessageComposeResult::Sent:
        platform::Log::debug("Message sent");
        break;
    case platform::MessageComposeResult::Failed:
        platform::Log::debug("Message failed");
        break;
    case platform::MessageComposeResult::Cancelled:
        platform::Log::debug("Message cancelled");
        break;
    }
    controller.dismissViewController(true);
}

void ShareViewController::didFinishWithResult(platform::MailComposeViewController& controller,
                                              platform::MailComposeResult, const std::string&) {
    controller.dismissViewController(true);
}
