/*
 * Runs view animations from one shared timer. begin() opens a group, addStep() fills the group
 * opened last, and commit() stamps its start time, applies the first frame and moves it to
 * m_running. From there tick() feeds the steps eased progress until the group ends and its
 * completion is called. Steps can start or cancel animations themselves, so they are only marked
 * as removed while m_applying is above zero and erased once it is back at zero.
 */
#include "platform/ui/internal/Animator.h"

#include "platform/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace platform::detail {

Animator& Animator::shared() {
    static Animator* animator = new Animator(); // lives as long as the process
    return *animator;
}

Animator::Animator() {
    m_clock.start();
    m_timer.setInterval(8);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

double Animator::now() const {
    return double(m_clock.nsecsElapsed()) / 1e9;
}

// Groups form a stack, so begin and commit pairs can nest. Duration and delay are both stretched
// by the run loop's time scale, and negative values become 0.
void Animator::begin(double duration, std::function<void(bool)> completion,
                     const AnimationOptions& options) {
    auto group = std::make_shared<Group>();
    const double scale = RunLoop::timeScale();
    group->duration = std::max(0.0, duration * scale);
    group->options = options;
    group->options.delay = std::max(0.0, options.delay * scale);
    group->completion = std::move(completion);
    m_capturing.push_back(std::move(group));
}

void Animator::commit() {
    if (m_capturing.empty())
        return;
    auto group = m_capturing.back();
    m_capturing.pop_back();
    group->start = now();
    m_running.push_back(group);
    // Applies progress 0 at once, even when a delay is set, so the views hold their starting
    // values until the delay is over.
    ++m_applying;
    for (auto& step : group->steps)
        if (!step.removed)
            step.apply(0);
    --m_applying;
    purgeRemoved();
    if (!m_timer.isActive())
        m_timer.start();
}

bool Animator::addStep(View* view, int key, std::function<void(double)> step) {
    if (m_capturing.empty())
        return false;
    // A running step for the same view and key gives way, otherwise two groups would write the
    // same property on each tick. The group that loses it counts as interrupted.
    removeStep(view, key, false);
    m_capturing.back()->steps.push_back(Step{view->m_lifetime.token(), view, key, std::move(step)});
    return true;
}

void Animator::cancel(View* view, int key) {
    removeStep(view, key, false);
}

// Key 0 matches every step of the view. With jumpToEnd a step is applied at 1 first, provided its
// view still lives.
void Animator::removeStep(const View* view, int key, bool jumpToEnd) {
    ++m_applying;
    // The copy holds the groups by shared pointer, so a step that commits or finishes animations
    // can change m_running during the walk.
    for (const auto& group : std::vector(m_running.begin(), m_running.end())) {
        for (auto& s : group->steps) {
            if (s.removed || s.view != view || (key != 0 && s.key != key))
                continue;
            s.removed = true;
            if (jumpToEnd && !s.alive.expired())
                s.apply(1);
            group->interrupted = true;
        }
    }
    --m_applying;
    purgeRemoved();
}

// Inside a nested call the outer walk still stands on these lists, so the erasing is left to the
// outermost one.
void Animator::purgeRemoved() {
    if (m_applying > 0)
        return;
    for (auto& group : m_running)
        group->steps.remove_if([](const Step& s) { return s.removed; });
}

void Animator::finishAll(View* view) {
    removeStep(view, 0, true);
    // Groups left without steps end now, not finished.
    std::list<std::shared_ptr<Group>> done;
    for (auto it = m_running.begin(); it != m_running.end();) {
        if ((*it)->steps.empty() && (*it)->interrupted) {
            done.push_back(*it);
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
    finishGroups(std::move(done));
}

double Animator::ease(AnimationCurve curve, double t) {
    switch (curve) {
    case AnimationCurve::Linear:
        return t;
    case AnimationCurve::EaseIn:
        return t * t;
    case AnimationCurve::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case AnimationCurve::EaseInOut:
        break;
    }
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

void Animator::tick() {
    const double t = now();
    auto elapsedOf = [t](const Group& group) { return t - group.start - group.options.delay; };
    auto progressOf = [&](const Group& group) {
        // With a duration of 0.4 and a delay of 0.1, a tick 0.3 seconds after the start has 0.2
        // elapsed and progress 0.5. Zero duration counts as complete, which also avoids dividing
        // by zero.
        return group.duration <= 0 ? 1.0 : std::clamp(elapsedOf(group) / group.duration, 0.0, 1.0);
    };
    // A step may start or end animations: the groups as they were, steps erased afterwards
    ++m_applying;
    for (const auto& group : std::vector(m_running.begin(), m_running.end())) {
        if (elapsedOf(*group) < 0 && group->duration > 0)
            continue;
        const double eased = ease(group->options.curve, progressOf(*group));
        for (auto& step : group->steps)
            if (!step.removed && !step.alive.expired())
                step.apply(eased);
    }
    --m_applying;
    purgeRemoved();
    std::list<std::shared_ptr<Group>> done;
    for (auto it = m_running.begin(); it != m_running.end();) {
        auto& group = *it;
        const double elapsed = elapsedOf(*group);
        const double progress = progressOf(*group);
        if (elapsed < 0 && group->duration > 0) {
            ++it;
            continue;
        }
        // A group with no steps left ends as soon as its delay is over, without waiting out its
        // duration.
        if (progress >= 1 || (group->steps.empty() && elapsed >= 0)) {
            done.push_back(group);
            it = m_running.erase(it);
        } else {
            ++it;
        }
    }
    if (m_running.empty())
        m_timer.stop();
    // Completions run last, when m_running is consistent and the timer may have stopped; one that
    // commits a new animation starts the timer again.
    finishGroups(std::move(done));
}

void Animator::finishGroups(std::list<std::shared_ptr<Group>> done) {
    for (auto& group : done) {
        if (group->completion)
            group->completion(!group->interrupted);
    }
}

} // namespace platform::detail
