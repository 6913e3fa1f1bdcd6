#pragma once

#include "PXLibrary/DownLoadOperationDelegate.h"
#include "platform/HttpClient.h"

#include <memory>
#include <optional>
#include <string>

// Downloads one file: the whole body of the address goes atomically to the file path (nothing is
// written for an empty body or an answer other than 2xx); then the delegate hears the path.
class DownLoadFileTool final : public std::enable_shared_from_this<DownLoadFileTool> {
public:
    DownLoadFileTool(const std::string& url, const std::string& FilePath,
                     DownLoadOperationDelegate* delegate);

    // Starts the download unless cancelled or the address is empty.
    void main();
    void cancel();
    bool isCancelled() const { return m_cancelled; }
    // Tells the delegate the file is in place.
    void DoneDownLoad(const std::string& path);

private:
    std::string m_strFileURL;
    std::string m_FilePath;
    platform::DelegateRef<DownLoadOperationDelegate> m_delegate;
    platform::HttpClient m_client{1};
    std::optional<platform::HttpClient::RequestId> m_requestId;
    bool m_cancelled = false;
};
