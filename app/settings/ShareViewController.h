/*
 * Declares the share screen, which acts as delegate of both composers and receives the network
 * reply that fills in its picture and text. The accessors expose that state read-only.
 */
#pragma once

#include "app/base/QZBaseViewController.h"
#include "platform/ui/MailComposeViewController.h"
#include "platform/ui/MessageComposeViewController.h"

#include <memory>
#include <string>

// A forward declaration is enough, since shared_ptr members accept an incomplete type.
class Share;

namespace platform {
class ImageView;
} // namespace platform

// The share screen ("分享"): the app's QR picture, and the share text offered by text message
// or mail when the device can send them.
class ShareViewController final : public QZBaseViewController,
                                  public platform::MessageComposeViewControllerDelegate,
                                  public platform::MailComposeViewControllerDelegate {
public:
    ShareViewController();
    ~ShareViewController() override;

    const std::shared_ptr<platform::ImageView>& codeImage() const { return m_codeImage; }
    const std::shared_ptr<Share>& share() const { return m_share; }
    const std::string& shareBody() const { return m_shareBody; }

    // Does nothing when the device can't send text messages.
    void shareSMS();
    void shareMail();

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;

    // The two overloads differ in the controller type, which decides whether a message or a mail
    // has ended.
    void didFinishWithResult(platform::MessageComposeViewController& controller,
                             platform::MessageComposeResult result) override;
    void didFinishWithResult(platform::MailComposeViewController& controller,
                             platform::MailComposeResult result, const std::string& error) override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<platform::ImageView> m_codeImage;
    // Null until a reply brings a share record.
    std::shared_ptr<Share> m_share;
    // The share content copied from m_share when a reply arrives, and the body of both composers.
    std::string m_shareBody;
};
