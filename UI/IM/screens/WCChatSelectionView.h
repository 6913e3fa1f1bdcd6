#pragma once

#include "UI/IM/screens/WCShareMoreDelegate.h"
#include "platform/ui/View.h"

// The chat screen's "more" panel: the photo album and the camera.
class WCChatSelectionView final : public platform::View {
public:
    static constexpr double kHeight = 170;

    WCChatSelectionView();
    void setDelegate(WCShareMoreDelegate* delegate) { m_delegate = delegate; }

private:
    platform::DelegateRef<WCShareMoreDelegate> m_delegate;
};
