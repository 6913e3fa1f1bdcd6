/*
 * Fetches the body of one address and stores it at a file path. main() keeps the id of the running
 * request in m_requestId, and both response handlers clear it. A stored file is passed on through
 * DoneDownLoad to the delegate; a failed request, a bad status or a failed write ends without
 * telling it.
 */
#include "PXLibrary/standalone/DownLoadFileTool.h"

#include "platform/Paths.h"
#include "platform/WhileAlive.h"

using namespace platform;

DownLoadFileTool::DownLoadFileTool(const std::string& url, const std::string& FilePath,
                                   DownLoadOperationDelegate* delegate)
    : m_strFileURL(url), m_FilePath(FilePath), m_delegate(delegate) {}

void DownLoadFileTool::main() {
    // A request still under way blocks a second one. Once it has ended, main() can run again,
    // unless cancel() was called.
    if (m_cancelled || m_strFileURL.empty() || m_requestId)
        return;
    HttpRequest request;
    request.url = m_strFileURL;
    m_requestId = m_client.send(
        std::move(request),
        platform::whileAlive(this,
                             [](DownLoadFileTool& self, const HttpResponse& response) {
                                 // Cleared before the delegate is called, so the delegate may call
                                 // main() again from its callback.
                                 self.m_requestId.reset();
                                 const bool ok = response.status >= 200 && response.status < 300;
                                 // The tests run left to right, so a 404 or an empty 200 never
                                 // reaches the write and leaves the path untouched.
                                 if (ok && !response.body.empty() &&
                                     writeFileAtomically(self.m_FilePath, response.body))
                                     self.DoneDownLoad(self.m_FilePath);
                             }),
        platform::whileAlive(
            this, [](DownLoadFileTool& self, const HttpError&) { self.m_requestId.reset(); }));
}

void DownLoadFileTool::cancel() {
    // Nothing sets this back, so a cancelled object stays unusable for further downloads.
    m_cancelled = true;
    if (m_requestId)
        m_client.cancel(*m_requestId);
    m_requestId.reset();
}

void DownLoadFileTool::DoneDownLoad(const std::string& path) {
    if (auto* delegate = m_delegate.get())
        delegate->asycFilePathCallBack(path);
}
