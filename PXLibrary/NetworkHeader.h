#pragma once

#include "PXLibrary/NetworkProtocol.h"
#include "PXLibrary/PXTableBean.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The record of one request: what was asked, and what the reply made of it.
class NetworkHeader final {
public:
    // The data of a request (not a download) that got no reply.
    static constexpr const char* kTransportFailure = "网络连接失败，请检查网络设置！";
    // The request types of downloads; every other type is the API client's.
    static constexpr std::uint32_t kDownload = 0;        // a picture, or a reply passed on unread
    static constexpr std::uint32_t kResizedDownload = 1; // a picture resized on arrival

    NetworkHeader() = default;
    NetworkHeader(const NetworkHeader&) = delete;
    NetworkHeader& operator=(const NetworkHeader&) = delete;

    std::uint32_t replyType() const { return m_replyType; }
    void setReplyType(std::uint32_t value) { m_replyType = value; }
    std::uint32_t reqType() const { return m_reqType; }
    void setReqType(std::uint32_t value) { m_reqType = value; }
    bool isDownload() const { return m_reqType == kDownload || m_reqType == kResizedDownload; }
    const std::string& reqName() const { return m_reqName; }
    void setReqName(const std::string& value) { m_reqName = value; }
    const std::string& code() const { return m_code; }
    void setCode(const std::string& value) { m_code = value; }
    const std::string& msg() const { return m_msg; }
    void setMsg(const std::string& value) { m_msg = value; }
    // What a failure tells the user: the service's message, or the transport failure's text
    // when no reply came at all; nothing when the outcome is unknown.
    std::string failureMessage() const;
    // A write that went out whole and got no reply: it may have been carried out. Its failure
    // has no words of its own (empty data and failureMessage()): the request manager tells the
    // user that its outcome is unknown, whatever became of its screen.
    bool outcomeUnknown() const { return m_outcomeUnknown; }

    // A text, a list of records (std::vector<std::shared_ptr<T>>), one record
    // (std::shared_ptr<T>), parsed JSON (nlohmann::json), or what a download's sender put there.
    const std::any& data() const { return m_data; }
    void setData(std::any value) {
        m_data = std::move(value);
        m_beanView = nullptr;
    }
    // A list of records; a list of beans can also be read as beans (dataBeans()).
    template <class T> void setDataList(std::vector<std::shared_ptr<T>> list) {
        m_data = std::move(list);
        m_beanView = nullptr;
        if constexpr (std::is_base_of_v<PXTableBean, T>) {
            m_beanView = [](const std::any& data) {
                const auto& records = std::any_cast<const std::vector<std::shared_ptr<T>>&>(data);
                return std::vector<std::shared_ptr<PXTableBean>>(records.begin(), records.end());
            };
        }
    }
    bool hasData() const { return m_data.has_value(); }
    // The data when it is a text, else nothing.
    const std::string* dataText() const { return std::any_cast<std::string>(&m_data); }
    template <class T> std::vector<std::shared_ptr<T>>* dataList() {
        return std::any_cast<std::vector<std::shared_ptr<T>>>(&m_data);
    }
    template <class T> const std::vector<std::shared_ptr<T>>* dataList() const {
        return std::any_cast<std::vector<std::shared_ptr<T>>>(&m_data);
    }
    template <class T> std::shared_ptr<T> dataRecord() const {
        const auto* record = std::any_cast<std::shared_ptr<T>>(&m_data);
        return record ? *record : nullptr;
    }

    // The data as beans when it is a list of beans, else nothing.
    std::optional<std::vector<std::shared_ptr<PXTableBean>>> dataBeans() const;

    const std::any& requestData() const { return m_requestData; }
    void setRequestData(std::any value) { m_requestData = std::move(value); }

    // The delegate, or nothing once it is gone or was cleared.
    NetworkProtocol* netDelegate() const;
    void setNetDelegate(NetworkProtocol* delegate);
    // Id of the delegate's handle (0 without one); stays after the delegate is gone.
    std::uint64_t netDelegateId() const { return m_delegateId; }

    // Whether the underlying request is still held (dropped when it is cancelled).
    bool hasRequest() const;

    // What must follow a write's outcome whatever became of its delegate (a remembered password
    // replaced, a sign-out, the write's next step): runs once, on the main thread, when the
    // reply or the failure comes, before the delegate (or, without one, the user) is told.
    // accepted: the reply counts as success.
    using Sequel = std::function<void(const NetworkHeader& header, bool accepted)>;
    void setSequel(Sequel sequel) { m_sequel = std::move(sequel); }

private:
    friend class NetworkManager;
    // Runs the sequel, once.
    void runSequel(bool accepted);
    // Cancels the underlying request with its callbacks cleared, then drops it.
    void cancelRequest();
    void setRequest(std::function<void()> cancel);

    std::uint32_t m_replyType = 0;
    bool m_outcomeUnknown = false;
    std::uint32_t m_reqType = 0;
    std::string m_reqName;
    std::string m_code;
    std::string m_msg;
    std::any m_data;
    std::function<std::vector<std::shared_ptr<PXTableBean>>(const std::any&)> m_beanView;
    std::any m_requestData;
    std::weak_ptr<const NetworkProtocol::Handle> m_delegate;
    std::uint64_t m_delegateId = 0;
    mutable std::mutex m_requestLock;
    std::function<void()> m_cancelRequest;
    Sequel m_sequel;
};
