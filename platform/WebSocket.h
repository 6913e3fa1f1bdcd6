#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// A WebSocket client; callbacks on the main thread. onClose follows only a connection that
// opened; an attempt that never opens ends in one onError.
class WebSocket final {
public:
    WebSocket();
    ~WebSocket(); // closes without calling back

    std::function<void()> onOpen;
    std::function<void(const std::string& text)> onText;
    std::function<void(int code, const std::string& reason)> onClose;
    std::function<void(const std::string& error)> onError;

    // The error of a socket whose library could not be loaded.
    static constexpr const char* kUnavailable = "聊天连接组件无法加载";

    void open(const std::string& url);
    bool sendText(const std::string& text);
    void close();
    bool isOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
