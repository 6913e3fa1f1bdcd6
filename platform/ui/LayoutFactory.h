#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// Whoever loads a layout (a screen, a cell) gets its named views as outlets.
class LayoutOwner {
public:
    virtual ~LayoutOwner() = default;
    // Called for every named view of a loaded layout, by its name.
    virtual void connectOutlet(const std::string& /*name*/, const std::shared_ptr<View>& /*view*/) {
    }
};

// Named layouts in place of interface files: a builder makes the top-level views; loading
// connects every named view in them to the owner.
class LayoutFactory final {
public:
    using Builder = std::function<std::vector<std::shared_ptr<View>>(LayoutOwner* owner)>;

    static void add(const std::string& layoutName, Builder builder);
    static bool has(const std::string& layoutName);
    // The layout's top-level views (empty when there is no such layout).
    static std::vector<std::shared_ptr<View>> load(const std::string& layoutName,
                                                   LayoutOwner* owner);
};

} // namespace platform
