#include "platform/RunLoop.h"

#include "platform/LifetimeGuard.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace platform {
namespace {
std::atomic<double> g_timeScale{1.0};

QObject* mainContext() {
    return QCoreApplication::instance();
}

int toMilliseconds(double seconds) {
    const double ms = std::ceil(std::max(0.0, seconds) * 1000.0);
    return static_cast<int>(std::min(ms, 2147483647.0));
}

// Turns the run loop until done() holds or the deadline passes; done is polled every few ms and
// after each batch of events.
bool turn(const std::function<bool()>& done, double seconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
    if (!mainContext())
        return done && done();
    QEventLoop loop;
    QTimer poll;
    poll.setTimerType(Qt::PreciseTimer);
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if ((done && done()) || Clock::now() >= deadline)
            loop.quit();
    });
    if (done && done())
        return true;
    poll.start();
    loop.exec();
    return done && done();
}
} // namespace

void RunLoop::post(std::function<void()> fn) {
    QObject* context = mainContext();
    if (!context || !fn)
        return;
    QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

void RunLoop::postAndWait(const std::function<void()>& fn) {
    if (!fn)
        return;
    QObject* context = mainContext();
    if (!context || isMainThread()) {
        fn();
        return;
    }
    QMetaObject::invokeMethod(
        context, [&fn] { fn(); }, Qt::BlockingQueuedConnection);
}

bool RunLoop::isMainThread() {
    QObject* context = mainContext();
    return !context || QThread::currentThread() == context->thread();
}

void RunLoop::setTimeScale(double scale) {
    g_timeScale = scale > 0 ? scale : 1.0;
}

double RunLoop::timeScale() {
    return g_timeScale;
}

double RunLoop::scaledSeconds(double seconds) {
    return seconds * g_timeScale;
}

void RunLoop::runFor(double seconds) {
    turn({}, seconds);
}

bool RunLoop::runUntil(const std::function<bool()>& cond, double timeoutSeconds) {
    return turn(cond, timeoutSeconds);
}

struct Timer::Impl {
    QPointer<QTimer> timer; // on the main thread, a child of the application object
    std::shared_ptr<std::function<void()>> fn;
    bool repeats = false;
    LifetimeGuard lifetime;

    // Main thread.
    void release() {
        if (!timer)
            return;
        QObject::disconnect(timer, nullptr, nullptr, nullptr);
        timer->stop();
        timer->deleteLater(); // the timer may be inside its own timeout
        timer = nullptr;
    }
};

Timer::Timer() : m_impl(std::make_unique<Impl>()) {}

Timer::~Timer() {
    m_impl->lifetime.reset();
    if (RunLoop::isMainThread())
        m_impl->release();
    else
        RunLoop::postAndWait([this] { m_impl->release(); });
}

std::unique_ptr<Timer> Timer::scheduled(double seconds, bool repeats, std::function<void()> fn) {
    std::unique_ptr<Timer> result(new Timer());
    Impl* impl = result->m_impl.get();
    impl->fn = std::make_shared<std::function<void()>>(std::move(fn));
    impl->repeats = repeats;
    const int interval = std::max(repeats ? 1 : 0, toMilliseconds(RunLoop::scaledSeconds(seconds)));
    RunLoop::postAndWait([impl, interval] {
        if (!mainContext())
            return;
        impl->timer = new QTimer(mainContext());
        impl->timer->setTimerType(Qt::PreciseTimer);
        impl->timer->setSingleShot(!impl->repeats);
        impl->timer->setInterval(interval);
        QObject::connect(impl->timer, &QTimer::timeout, impl->timer, impl->lifetime.guard([impl] {
            auto fn = impl->fn; // the callback may destroy this timer
            if (!impl->repeats)
                impl->fn.reset();
            if (fn && *fn)
                (*fn)();
        }));
        impl->timer->start();
    });
    return result;
}

void Timer::invalidate() {
    RunLoop::postAndWait([this] {
        m_impl->fn.reset();
        if (m_impl->timer)
            m_impl->timer->stop();
    });
}

bool Timer::isValid() const {
    bool valid = false;
    RunLoop::postAndWait(
        [this, &valid] { valid = m_impl->fn && m_impl->timer && m_impl->timer->isActive(); });
    return valid;
}

} // namespace platform
