/*
 * Captures 16-bit samples from the default input device through QAudioSource. After start, Qt's
 * readyRead signal drives everything: the handler drains the device, joins bytes into whole
 * samples and hands them to the callback. The buffer and the odd byte live in Impl between
 * signals. There is no lock, so start, stop and the signal belong on one thread.
 */
#include "platform/media/device/DeviceAudioSource.h"

#include "platform/media/device/DeviceFormat.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <cstring>
#include <vector>

namespace platform {

struct DeviceAudioSource::Impl {
    QAudioDevice device;
    std::unique_ptr<QAudioSource> source;
    QIODevice* output = nullptr; // owned by source
    QMetaObject::Connection reading;
    std::vector<std::int16_t> buffer;
    // First half of a sample whose second half had not arrived yet; meaningful only while
    // hasOddByte is true.
    char oddByte = 0;
    bool hasOddByte = false;
};

std::shared_ptr<DeviceAudioSource> DeviceAudioSource::make() {
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        return nullptr;
    std::shared_ptr<DeviceAudioSource> made(new DeviceAudioSource);
    made->m_impl->device = device;
    return made;
}

DeviceAudioSource::DeviceAudioSource() : m_impl(std::make_unique<Impl>()) {}

DeviceAudioSource::~DeviceAudioSource() {
    stop();
}

bool DeviceAudioSource::start(const AudioFormat& format, Samples samples) {
    // Ends a capture that is still running, so a second start replaces it. If this start then
    // fails, nothing is left running.
    stop();
    const auto wanted = detail::deviceFormat(m_impl->device, format, "input");
    if (!wanted)
        return false;
    m_impl->source = std::make_unique<QAudioSource>(m_impl->device, *wanted);
    m_impl->output = m_impl->source->start();
    if (!m_impl->output) {
        m_impl->source.reset();
        return false;
    }
    // The handler holds this plain pointer. It stays valid because the destructor calls stop,
    // which disconnects the handler before Impl is freed.
    Impl* impl = m_impl.get();
    m_impl->reading = QObject::connect(
        m_impl->output, &QIODevice::readyRead, [impl, samples = std::move(samples)] {
            QByteArray bytes = impl->output->readAll();
            // Reads need not end on a sample boundary. Five bytes give two samples and keep the
            // fifth byte; three more then make four with it, which is two samples and nothing
            // kept.
            if (impl->hasOddByte)
                bytes.prepend(impl->oddByte);
            impl->hasOddByte = bytes.size() % 2 != 0;
            if (impl->hasOddByte) {
                impl->oddByte = bytes.back();
                bytes.chop(1);
            }
            impl->buffer.resize(static_cast<std::size_t>(bytes.size()) / 2);
            // The buffer is reused, so the next read overwrites these samples.
            std::memcpy(impl->buffer.data(), bytes.constData(), impl->buffer.size() * 2);
            samples(impl->buffer);
        });
    return true;
}

// Disconnects first, so that stopping the source cannot call the handler again. The odd byte is
// forgotten too; otherwise it would shift every sample of the next capture by one byte.
void DeviceAudioSource::stop() {
    QObject::disconnect(m_impl->reading);
    if (m_impl->source)
        m_impl->source->stop();
    m_impl->output = nullptr;
    m_impl->source.reset();
    m_impl->hasOddByte = false;
}

} // namespace platform
