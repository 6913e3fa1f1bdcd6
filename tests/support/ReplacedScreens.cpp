#include "tests/support/ReplacedScreens.h"

namespace test {

using platform::ScreenFactory;

ReplacedScreens::~ReplacedScreens() {
    // Latest first: a class replaced twice ends as it was before the first.
    for (auto it = m_before.rbegin(); it != m_before.rend(); ++it) {
        ScreenFactory::remove(it->first);
        ScreenFactory::add(it->first, it->second);
    }
}

void ReplacedScreens::replace(const std::string& className, ScreenFactory::Maker maker) {
    m_before.emplace_back(className, ScreenFactory::maker(className));
    ScreenFactory::remove(className);
    ScreenFactory::add(className, std::move(maker));
}

} // namespace test
