/*
 * Keeps one table for the whole program from class name to the function that makes the screen;
 * each make() calls that function anew.
 */
#include "platform/ui/ScreenFactory.h"

#include <map>

namespace platform {
namespace {
// The table is created at its first use, so add() also works while other static objects are still
// being set up.
std::map<std::string, ScreenFactory::Maker>& makers() {
    static std::map<std::string, ScreenFactory::Maker> table;
    return table;
}
} // namespace

void ScreenFactory::add(const std::string& className, Maker maker) {
    // An empty maker is ignored, since make() would throw on calling it. A name already known gets
    // the new maker.
    if (maker)
        makers()[className] = std::move(maker);
}

void ScreenFactory::remove(const std::string& className) {
    makers().erase(className);
}

std::shared_ptr<ViewController> ScreenFactory::make(const std::string& className) {
    auto it = makers().find(className);
    return it == makers().end() ? nullptr : it->second();
}

ScreenFactory::Maker ScreenFactory::maker(const std::string& className) {
    auto it = makers().find(className);
    // Hands out a copy, which still works after remove().
    return it == makers().end() ? Maker() : it->second;
}

bool ScreenFactory::has(const std::string& className) {
    return makers().count(className) > 0;
}

std::vector<std::string> ScreenFactory::names() {
    std::vector<std::string> all;
    for (const auto& [name, maker] : makers())
        all.push_back(name);
    return all;
}

} // namespace platform
