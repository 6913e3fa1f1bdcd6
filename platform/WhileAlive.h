#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// A callback that runs fn(*object, args...) while the shared object lives and does nothing once it
// is gone, so a late tap, timer or reply never reaches a destroyed screen or view.
template <class Object, class Fn> auto whileAlive(Object* object, Fn fn) {
    auto weak = object->weak_from_this();
    // Callable with exactly the arguments fn takes after the object, so Qt's connections see its
    // arity.
    return [weak, object, fn = std::move(fn)](auto&&... args)
               -> std::enable_if_t<std::is_invocable_v<const Fn&, Object&, decltype(args)...>> {
        if (const auto alive = weak.lock())
            fn(*object, std::forward<decltype(args)>(args)...);
    };
}

// The same for a method of the object.
template <class Object, class... Args>
auto whileAlive(Object* object, void (Object::*method)(Args...)) {
    return whileAlive(object, [method](Object& self, Args... args) { (self.*method)(args...); });
}

} // namespace platform
