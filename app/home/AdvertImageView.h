#pragma once

#include "PXLibrary/PXImageProtocol.h"
#include "platform/ui/ImageView.h"

#include <memory>
#include <string>

namespace platform {
class ActivityIndicatorView;
}

// A carousel picture: shows the placeholder, then the picture at the address once the image
// manager has it, with a spinner in between. An address it cannot fetch keeps the placeholder.
class AdvertImageView final : public platform::ImageView, public PXImageProtocol {
public:
    explicit AdvertImageView(const platform::Rect& frame);
    ~AdvertImageView() override;

    void load(const std::string& url, const platform::Image& placeholder);
    void PXImage(const platform::Image& image, bool FetchResult, const std::any& Info) override;

private:
    void stopSpinner();

    std::string m_url;
    std::shared_ptr<platform::ActivityIndicatorView> m_spinner;
};
