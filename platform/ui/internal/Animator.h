#pragma once

// Runs the animations of views on a frame timer; inside platform/ui only.

#include "platform/ui/View.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace platform::detail {

class Animator final {
public:
    static Animator& shared();

    void begin(double duration, std::function<void(bool)> completion,
               const AnimationOptions& options);
    void commit();
    bool isCapturing() const { return !m_capturing.empty(); }

    // Adds a step to the animation being captured; replaces a running one with the same key.
    bool addStep(View* view, int key, std::function<void(double)> step);
    void cancel(View* view, int key);
    void finishAll(View* view);

    // Turns every running animation to its end (tests and the driver).
    bool hasRunning() const { return !m_running.empty(); }

private:
    struct Step {
        LifetimeGuard::Token alive;
        const View* view;
        int key;
        std::function<void(double)> apply;
        bool removed = false; // taken out while steps were running; erased afterwards
    };
    struct Group {
        double duration = 0;
        AnimationOptions options;
        std::function<void(bool)> completion;
        std::list<Step> steps;
        double start = 0;
        bool interrupted = false;
    };

    Animator();
    void tick();
    double now() const;
    void removeStep(const View* view, int key, bool jumpToEnd);
    // Erases removed steps once no step is running: a step may start or end animations.
    void purgeRemoved();
    void finishGroups(std::list<std::shared_ptr<Group>> done);
    static double ease(AnimationCurve curve, double t);

    std::vector<std::shared_ptr<Group>> m_capturing;
    std::list<std::shared_ptr<Group>> m_running;
    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_applying = 0; // steps running, nested
};

} // namespace platform::detail
