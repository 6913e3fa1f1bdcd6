/*
 * Fills the gaps in the screen factory with placeholder screens for as long as a Registration
 * lives.
 */
#include "tests/home/FeatureStandIn.h"

#include "app/home/HomeFeature.h"
#include "platform/ui/ScreenFactory.h"

#include <memory>
#include <utility>

namespace test {

FeatureStandIn::FeatureStandIn(std::string featureClass)
    : m_featureClass(std::move(featureClass)) {}

FeatureStandIn::Registration::Registration() {
    for (const auto& feature : HomeFeature::all()) {
        const std::string& name = feature.className;
        // Skipping registered names keeps real screens in place and lists a repeated class once.
        if (feature.effect != HomeFeature::Effect::Screen || platform::ScreenFactory::has(name))
            continue;
        // The lambda keeps its own copy of the name.
        platform::ScreenFactory::add(name,
                                     [name] { return std::make_shared<FeatureStandIn>(name); });
        m_classes.push_back(name);
    }
}

// Removes only the names added here.
FeatureStandIn::Registration::~Registration() {
    for (const auto& name : m_classes)
        platform::ScreenFactory::remove(name);
}

} // namespace test
