#pragma once

#include "tests/support/ShellFixture.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <typeinfo>

#include <string>
#include <vector>

namespace test {

// The shell with the home screen over the stand-in main service and its teaching endpoints; the
// teaching screens open from the home buttons by class name.
class TeachingFixture : public ShellFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen on top as T (nullptr when it is another).
    template <class T> T* topAs() const { return dynamic_cast<T*>(top()); }
    // Waits until the screen on top is a T and returns it (a failed test when it never is).
    template <class T> T& waitForTop() const {
        if (!waitFor([this] { return topAs<T>() != nullptr; }))
            throw std::runtime_error(std::string("the screen on top is ") +
                                     (top() ? typeid(*top()).name() : "none"));
        return *topAs<T>();
    }
    // Taps the home button with this text, scrolling the tiles up when it lies below the fold.
    void tapHome(const std::string& label);
    // Turns the run loop until no request is pending, then lets the screens settle.
    static bool waitForReplies();
    // Signs in as the sample user with its role type changed.
    static void signInWithRole(const std::string& account, const std::string& roleType);
    // The text of the label named name inside view (its first match), "(none)" without one.
    static std::string labelText(const platform::View& view, const std::string& name);
};

// An envelope of success with these items.
nlohmann::json items(nlohmann::json list);

} // namespace test
