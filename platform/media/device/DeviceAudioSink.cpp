/*
 * Pushes 16-bit samples to the default output device through QAudioSink. The device is chosen in
 * make, start opens it for one format, and write then feeds it piece by piece, blocking its caller
 * until all is taken. One mutex guards the sink, its input and the two flags, so pause, resume and
 * stop can come from another thread while a write is waiting.
 */
#include "platform/media/device/DeviceAudioSink.h"

#include "platform/media/device/DeviceFormat.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <chrono>
#include <thread>

namespace platform {

struct DeviceAudioSink::Impl {
    QAudioDevice device;
    std::unique_ptr<QAudioSink> sink;
    QIODevice* input = nullptr; // owned by sink
    bool stopped = false;
    bool suspended = false; // a suspended device takes nothing: a write then returns
};

std::shared_ptr<DeviceAudioSink> DeviceAudioSink::make() {
    // The default is looked up once; a sink already made stays with its device if the default
    // changes later.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    std::shared_ptr<DeviceAudioSink> made(new DeviceAudioSink);
    made->m_impl->device = device;
    return made;
}

DeviceAudioSink::DeviceAudioSink() : m_impl(std::make_unique<Impl>()) {}

DeviceAudioSink::~DeviceAudioSink() {
    stop();
}

bool DeviceAudioSink::start(const AudioFormat& format) {
    std::lock_guard lock(m_mutex);
    const auto wanted = detail::deviceFormat(m_impl->device, format, "output");
    if (!wanted)
        return false;
    m_impl->sink = std::make_unique<QAudioSink>(m_impl->device, *wanted);
    m_impl->input = m_impl->sink->start();
    // A successful start clears both flags, so a sink can be started again after stop, and an
    // earlier pause does not carry over.
    m_impl->stopped = m_impl->input == nullptr;
    m_impl->suspended = false;
    return !m_impl->stopped;
}

// Returns when every byte is handed over, or early when the sink is stopped, paused, not started
// or failing; the rest of the samples is then dropped, not kept for resume.
void DeviceAudioSink::write(std::span<const std::int16_t> samples) {
    const auto* bytes = reinterpret_cast<const char*>(samples.data());
    qint64 left = static_cast<qint64>(samples.size_bytes());
    while (left > 0) {
        {
            std::lock_guard lock(m_mutex);
            if (m_impl->stopped || m_impl->suspended || !m_impl->input)
                return;
            // Offers no more than the device has room for: with 5000 bytes left and 2048 free,
            // 2048 are offered, and if all are taken 2952 remain for the next round.
            const qint64 room = std::min(left, m_impl->sink->bytesFree());
            if (room > 0) {
                const qint64 written = m_impl->input->write(bytes, room);
                if (written < 0)
                    return;
                bytes += written;
                left -= written;
                // Progress was made, so it looks for more room at once instead of sleeping.
                continue;
            }
        }
        // Sleeps with the mutex released; holding it here would keep pause and stop waiting until
        // the whole write was done.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void DeviceAudioSink::pause() {
    std::lock_guard lock(m_mutex);
    m_impl->suspended = true;
    if (m_impl->sink)
        m_impl->sink->suspend();
}

void DeviceAudioSink::resume() {
    std::lock_guard lock(m_mutex);
    m_impl->suspended = false;
    if (m_impl->sink)
        m_impl->sink->resume();
}

// May be called repeatedly or before any start. The input belongs to the sink, so the pointer is
// cleared before the sink is destroyed, and a waiting write sees the flag on its next round.
void DeviceAudioSink::stop() {
    std::lock_guard lock(m_mutex);
    m_impl->stopped = true;
    if (m_impl->sink)
        m_impl->sink->stop();
    m_impl->input = nullptr;
    m_impl->sink.reset();
}

} // namespace platform
