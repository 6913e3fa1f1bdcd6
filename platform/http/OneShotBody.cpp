/*
 * Hands the body bytes to the reader and keeps in m_readUpTo how far they have gone; seek() checks
 * that mark and refuses to go back behind it.
 */
#include "platform/http/OneShotBody.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {

OneShotBody::OneShotBody(QByteArray bytes, QObject* parent)
    : QIODevice(parent), m_bytes(std::move(bytes)) {
    // Unbuffered, since QIODevice would otherwise read ahead into its own buffer and m_readUpTo
    // would count bytes nobody has taken yet.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool OneShotBody::seek(qint64 pos) {
    if (pos < 0 || pos > m_bytes.size())
        return false;
    // An empty body has nothing to read: its request is whole once the headers went out.
    const bool sentBefore = m_readUpTo > 0 || m_bytes.isEmpty();
    // With 4 of 10 bytes handed out, seek(4) passes but seek(3) and seek(0) fail; before the first
    // read seek(0) still works.
    if (pos < m_readUpTo || (pos == 0 && sentBefore))
        return false;
    return QIODevice::seek(pos);
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - at);
    if (count <= 0)
        return 0;
    std::memcpy(data, m_bytes.constData() + at, static_cast<std::size_t>(count));
    m_readUpTo = std::max(m_readUpTo, at + count);
    return count;
}

qint64 OneShotBody::writeData(const char*, qint64) {
    return -1;
}

} // namespace platform
