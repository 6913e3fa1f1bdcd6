#pragma once

#include <functional>
#include <memory>

namespace platform {

// The control whose actions run now. Work that a tap starts (a write) holds it busy until that
// work ends, whichever button, switch or key asked; the control shows it and takes no touches
// meanwhile. Main thread; a hold may be let go of on any thread.
class UserAction final {
public:
    // Owned by a control: counts its holds and tells it when it becomes busy or ready again.
    class Source final {
    public:
        explicit Source(std::function<void(bool busy)> show) : m_show(std::move(show)) {}
        bool isBusy() const { return m_holds > 0; }

    private:
        friend class UserAction;
        std::function<void(bool busy)> m_show;
        int m_holds = 0;
    };

    // Keeps its control busy while it exists.
    class Busy final {
    public:
        explicit Busy(std::weak_ptr<Source> source) : m_source(std::move(source)) {}
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        friend class UserAction;
        std::weak_ptr<Source> m_source;
    };
    using Hold = std::shared_ptr<Busy>;

    // Marks a control as the one acting while it lasts (nested scopes: the innermost acts).
    class Scope final {
    public:
        explicit Scope(const std::shared_ptr<Source>& source);
        // The work held acts on: what it starts in turn holds the same control.
        explicit Scope(const Hold& hold);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::weak_ptr<Source> m_previous;
    };

    // A hold on the acting control; nothing outside a control's action.
    static Hold holdBusy();
    // The acting control: a question the action asks (an alert) keeps it, so that the answer
    // acts for the control that asked.
    static std::weak_ptr<Source> current();

private:
    static void release(const std::weak_ptr<Source>& source);
};

} // namespace platform
