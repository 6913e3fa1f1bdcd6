#pragma once

// Told when the user taps a waiting alert away, before it goes.
class PXAlertViewDelegate {
public:
    virtual ~PXAlertViewDelegate() = default;
    virtual void cancelRequestWhenManualDismissAlert() {}
};
