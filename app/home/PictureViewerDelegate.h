#pragma once

namespace platform {
class View;
}

class PictureViewer;

// Told when the picture viewer closes, with the picture view it showed last.
class PictureViewerDelegate {
public:
    virtual ~PictureViewerDelegate() = default;
    virtual void willDismissWithSelectedView(PictureViewer& viewer,
                                             platform::View* selectedView) = 0;
};
