/*
 * Maps layout names to builder functions and, on load, runs the builder and hands the named views
 * of the whole tree to the owner, parents before their subviews.
 */
#include "platform/ui/LayoutFactory.h"

#include <map>

namespace platform {
namespace {
// Created on first use, so builders can be added during static initialization.
std::map<std::string, LayoutFactory::Builder>& builders() {
    static std::map<std::string, LayoutFactory::Builder> table;
    return table;
}

void connectNamed(const std::shared_ptr<View>& view, LayoutOwner* owner) {
    if (!view.get())
        return;
    if (!view->name().empty())
        owner->connectOutlet(view->name(), view);
    for (const auto& sub : view->subviews())
        connectNamed(sub, owner);
}
} // namespace

void LayoutFactory::add(const std::string& layoutName, Builder builder) {
    // An empty builder is ignored; a second one under the same name replaces the first.
    if (builder)
        builders()[layoutName] = std::move(builder);
}

bool LayoutFactory::has(const std::string& layoutName) {
    return builders().count(layoutName) > 0;
}

std::vector<std::shared_ptr<View>> LayoutFactory::load(const std::string& layoutName,
                                                       LayoutOwner* owner) {
    auto it = builders().find(layoutName);
    if (it == builders().end())
        return {};
    auto views = it->second(owner);
    // Null views are dropped before the owner or the caller sees them.
    std::erase(views, nullptr);
    if (owner)
        for (const auto& v : views)
            connectNamed(v, owner);
    return views;
}

} // namespace platform
