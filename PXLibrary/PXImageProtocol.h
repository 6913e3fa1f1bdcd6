#pragma once

#include "platform/ui/Image.h"

#include <any>

// Receives the result of an image fetch on the main thread: the picture (null on failure),
// whether it was delivered, and an info object that is always empty.
class PXImageProtocol {
public:
    virtual ~PXImageProtocol() = default;
    virtual void PXImage(const platform::Image& image, bool FetchResult, const std::any& Info) = 0;
};
