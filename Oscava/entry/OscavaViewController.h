#pragma once

#include <string>

#include "PXLibrary/SignedInScreen.h"
#include "platform/ui/ViewController.h"

namespace oscava {

// The module's entry: stores the card server's address and the session token where the
// module's requests find them, then pushes the screen that ID names.
class OscavaViewController final : public platform::ViewController, public SignedInScreen {
public:
    // ID names the first screen ("OscMain"), cookie is the card session token and url the card
    // server's base address. An empty text counts as missing.
    OscavaViewController(std::string ID, std::string cookie, std::string url);

    const std::string& ID() const { return m_ID; }
    const std::string& url() const { return m_url; }

protected:
    void viewDidLoad() override;

private:
    std::string m_ID;
    std::string m_cookie;
    std::string m_url;
};

} // namespace oscava
