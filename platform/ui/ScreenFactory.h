#pragma once

#include "platform/ui/ViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Screens made by class name ("OscMainViewController"), for code that names the screen it opens.
class ScreenFactory final {
public:
    using Maker = std::function<std::shared_ptr<ViewController>()>;

    static void add(const std::string& className, Maker maker);
    // Forgets the class: make() answers nullptr for it again.
    static void remove(const std::string& className);
    template <typename T> static void add(const std::string& className) {
        add(className, [] { return std::make_shared<T>(); });
    }
    // A new screen of that class, or nullptr when no class has that name.
    static std::shared_ptr<ViewController> make(const std::string& className);
    // What makes the screens of that class; empty when no class has that name.
    static Maker maker(const std::string& className);
    static bool has(const std::string& className);
    // Every class name known, in alphabetical order.
    static std::vector<std::string> names();
};

} // namespace platform
