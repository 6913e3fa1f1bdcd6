#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Image.h"

#include <string>

// Optional listener of a queued download.
class DownLoadOperationDelegate : public platform::DelegateAnchor {
public:
    // The prepared picture (null when the body was no picture) and the target's tag.
    virtual void asycImageCallBack(const platform::Image& /*image*/, int /*Tag*/) {}
    // A downloaded file is in place at the path.
    virtual void asycFilePathCallBack(const std::string& /*path*/) {}
};
