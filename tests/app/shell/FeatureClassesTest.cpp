#include "app/home/HomeFeature.h"
#include "ilanyi/AppScreens.h"

#include "platform/ui/ScreenFactory.h"

#include <gtest/gtest.h>

namespace {

// The app registers the class of every home button that opens a screen: no button of the app
// opens nothing.
TEST(HomeFeatureClasses, EveryButtonsScreenIsRegistered) {
    AppScreens::registerAll();
    for (const auto& feature : HomeFeature::all()) {
        if (feature.effect != HomeFeature::Effect::Screen)
            continue;
        SCOPED_TRACE(feature.label);
        EXPECT_TRUE(platform::ScreenFactory::has(feature.className)) << feature.className;
    }
}

} // namespace
