/*
 * Keeps one process-wide weak reference to the acting control's source. A scope swaps its own in
 * and puts the previous one back, so scopes must end in the reverse order of their start. holdBusy
 * counts a hold on that source, and the end of a Busy takes it off again on the main thread.
 */
#include "platform/UserAction.h"

#include "platform/RunLoop.h"

namespace platform {
namespace {

std::weak_ptr<UserAction::Source>& acting() {
    static std::weak_ptr<UserAction::Source> source;
    return source;
}

} // namespace

UserAction::Scope::Scope(const std::shared_ptr<Source>& source) : m_previous(acting()) {
    acting() = source;
}

UserAction::Scope::Scope(const Hold& hold) : m_previous(acting()) {
    if (hold)
        acting() = hold->m_source;
}

UserAction::Scope::~Scope() {
    acting() = m_previous;
}

std::weak_ptr<UserAction::Source> UserAction::current() {
    return acting();
}

UserAction::Hold UserAction::holdBusy() {
    if (!RunLoop::isMainThread())
        return nullptr;
    auto source = acting().lock();
    if (!source)
        return nullptr;
    // Two overlapping holds show busy once, at the first, and ready once, when both have ended.
    if (source->m_holds++ == 0 && source->m_show)
        source->m_show(true);
    return std::make_shared<Busy>(std::move(source));
}

void UserAction::release(const std::weak_ptr<Source>& weak) {
    const auto source = weak.lock();
    if (source && --source->m_holds == 0 && source->m_show)
        source->m_show(false);
}

UserAction::Busy::~Busy() {
    if (RunLoop::isMainThread())
        release(m_source);
    else
        RunLoop::post([source = m_source] { release(source); });
}

} // namespace platform
