#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

// Ties callbacks to the lifetime of the object that holds the guard: a guarded callback does
// nothing once the guard is reset or destroyed, so a late reply, timer or signal never reaches a
// destroyed object. Reset and guard on the owner's thread; a token may be asked anywhere.
class LifetimeGuard final {
public:
    // Answers whether the guard it came from was reset or destroyed since.
    class Token final {
    public:
        Token() = default;
        bool expired() const { return m_life.expired(); }

    private:
        friend class LifetimeGuard;
        explicit Token(std::weak_ptr<void> life) : m_life(std::move(life)) {}
        std::weak_ptr<void> m_life;
    };

    LifetimeGuard() = default;
    LifetimeGuard(const LifetimeGuard&) = delete;
    LifetimeGuard& operator=(const LifetimeGuard&) = delete;

    Token token() const { return Token(m_life); }

    // fn wrapped so that it runs only while this guard has not been reset or destroyed.
    template <typename Fn> auto guard(Fn fn) const {
        // Callable with exactly the arguments fn takes, so Qt's signal connections see its arity.
        return [token = token(), fn = std::move(fn)](auto&&... args)
                   -> std::enable_if_t<std::is_invocable_v<const Fn&, decltype(args)...>> {
            if (!token.expired())
                fn(std::forward<decltype(args)>(args)...);
        };
    }

    // Expires every token and callback handed out so far; later ones are guarded afresh.
    void reset() { m_life = std::make_shared<char>(); }

private:
    std::shared_ptr<void> m_life = std::make_shared<char>();
};

} // namespace platform
