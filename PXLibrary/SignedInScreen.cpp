/*
 * Tests at run time whether a screen also derives from SignedInScreen, then asks its present mode.
 */
#include "PXLibrary/SignedInScreen.h"

#include "platform/ui/ViewController.h"

SignedInScreen::~SignedInScreen() = default;

bool SignedInScreen::isDeclaredBy(const platform::ViewController& screen) {
    const auto* declared = dynamic_cast<const SignedInScreen*>(&screen);
    return declared && declared->needsSignedInUser();
}
