#pragma once

#include <QByteArray>
#include <QIODevice>

namespace platform {

// A request body that Qt's HTTP layer reads once. Qt sends a request again by rewinding its body
// (when the connection closes before any byte of the reply); this body refuses that rewind, so
// the request fails instead of reaching the service a second time. A followed redirect is a new
// request with a body of its own.
class OneShotBody final : public QIODevice {
public:
    OneShotBody(QByteArray bytes, QObject* parent);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    // Every byte was handed to the connection (an empty body never counts as handed out).
    bool handedOutWhole() const { return !m_bytes.isEmpty() && m_readUpTo >= m_bytes.size(); }
    bool seek(qint64 pos) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
    qint64 m_readUpTo = 0; // the furthest byte handed out
};

} // namespace platform
