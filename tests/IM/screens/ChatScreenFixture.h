#pragma once

#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/IMMessageObj.h"
#include "UI/IM/screens/IMScreens.h"
#include "UI/IM/service/RecentChat.h"
#include "UI/IM/screens/WCSendMessageController.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/Paths.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "tests/IM/service/ChatServiceFixture.h"
#include "tests/support/ScreenHarness.h"
#include "tests/support/TestPictures.h"
#include "tools/standin/MediaService.h"

#include <filesystem>
#include <fstream>

// The chat screens through the UI driver, against the real socket.io chat service and the media
// stand-in, in a window.
namespace chat_screen {

using Json = nlohmann::json;

inline IMDBManager& store() {
    return IMDBManager::shareDBManager();
}

// The body travels as a string, JSON inside JSON, so it is dumped here and not nested. The time
// sent lies secondsAgo before now.
inline Json pushed(const std::string& from, const std::string& name, const Json& body,
                   double secondsAgo = 120) {
    return {{"from_user_id", from},
            {"to_user_id", "ignored"},
            {"in_time", ChatTime::text(platform::DateFormatter::now() - secondsAgo)},
            {"fun", name},
            {"msg", body.dump()}};
}

inline Json textBody(const std::string& text) {
    return {{"mt", "1"}, {"rt", "1"}, {"mi", text}};
}

} // namespace chat_screen

class ChatScreenFixture : public ChatServiceFixture, protected test::ScreenHarness {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        // A failed ASSERT leaves only the function it stands in, so without this check the setup
        // would go on after the base had failed.
        if (HasFatalFailure())
            return;
        standin::MediaService::install(media);
        useMedia(media.port());
        IMScreens::registerAll();
        openWindow(0.2);
        ASSERT_TRUE(goOnline());
    }
    void TearDown() override {
        closeWindow();
        platform::ImagePickerController::clearAnswers();
        media.stop();
        ChatServiceFixture::TearDown();
    }

    // Changes the port in a copy of the settings and puts that back, so other settings survive.
    // Tests also call it midway to switch to another server.
    static void useMedia(int port) {
        auto settings = platform::Configuration::shared();
        settings.chatMediaPort = port;
        platform::Configuration::setShared(settings);
    }

    // Each call makes a new navigation controller, so the former stack of screens is replaced, not
    // added to.
    void show(std::shared_ptr<platform::ViewController> screen) {
        window->setRootViewController(
            std::make_shared<platform::NavigationController>(std::move(screen)));
        platform::UIDriver::settle();
    }

    std::shared_ptr<WCSendMessageController>
    openChat(const std::string& otherId, const std::string& revType, const std::string& name) {
        auto target = std::make_shared<ChatViewOjb>();
        target->setNickName(name);
        target->setOtherId(otherId);
        target->setRevType(revType);
        auto chat = std::make_shared<WCSendMessageController>();
        // The partner is set before the screen shows, so that the history it opens with is that of
        // this conversation.
        chat->setChatOther(target);
        show(chat);
        return chat;
    }

    WCSendMessageController* chatOnTop() const {
        return dynamic_cast<WCSendMessageController*>(top());
    }

    // Reads the store anew on each call, so it can be polled in waitFor. Null when the
    // conversation has no row.
    std::shared_ptr<RecentChat> recentRow(const std::string& otherId) {
        for (const auto& chat : chat_screen::store().getRecentChat(userId()))
            if (chat->otherId() == otherId)
                return chat;
        return nullptr;
    }

    // A picture file for the image picker stand-in.
    static std::filesystem::path pictureFile() {
        const auto file = platform::Paths::temporary() / "chat-photo.png";
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out. Every call overwrites the same file.
        std::ofstream(file, std::ios::binary) << test::pngBytes(40, 30);
        return file;
    }

    // The message records the chat screen shows, without the time rows.
    static std::vector<std::shared_ptr<IMMessageObj>> messagesOf(const WCSendMessageController& c) {
        std::vector<std::shared_ptr<IMMessageObj>> messages;
        for (const auto& row : c.msgRecords())
            if (row.message)
                messages.push_back(row.message);
        return messages;
    }

    test::HttpStandin media;
};
