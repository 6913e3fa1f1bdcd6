#include "platform/Keychain.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace platform {
namespace {

QString& serviceName() {
    static QString name = QStringLiteral("ilanyi");
    return name;
}
constexpr auto kProbeKey = "ilanyi.keychain.probe";

// Runs a job to its end in a local event loop; the job's own error, or OtherError when there
// is no Qt application to run it.
QKeychain::Error runJob(QKeychain::Job& job) {
    if (!QCoreApplication::instance())
        return QKeychain::OtherError;
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plaintext store
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.error();
}

// Keychain jobs live on the main thread; other threads wait for them there.
template <typename Fn> auto onMainThread(Fn fn) {
    decltype(fn()) result{};
    if (RunLoop::isMainThread())
        result = fn();
    else
        RunLoop::postAndWait([&] { result = fn(); });
    return result;
}

void logFailure(const char* what, const QKeychain::Job& job) {
    Log::debug(std::string("keychain: ") + what + " failed: " + job.errorString().toStdString());
}

} // namespace

Keychain& Keychain::shared() {
    static Keychain keychain;
    return keychain;
}

void Keychain::setServiceName(const std::string& name) {
    serviceName() = QString::fromStdString(name);
}

bool Keychain::isAvailable() {
    return onMainThread([] {
        QKeychain::ReadPasswordJob job(serviceName());
        job.setKey(kProbeKey);
        const auto error = runJob(job);
        return error == QKeychain::NoError || error == QKeychain::EntryNotFound;
    });
}

std::optional<std::string> Keychain::read(const std::string& key) {
    return onMainThread([&]() -> std::optional<std::string> {
        QKeychain::ReadPasswordJob job(serviceName());
        job.setKey(QString::fromStdString(key));
        const auto error = runJob(job);
        if (error == QKeychain::EntryNotFound)
            return std::nullopt;
        if (error != QKeychain::NoError) {
            logFailure("read", job);
            return std::nullopt;
        }
        const QByteArray bytes = job.binaryData();
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    });
}

bool Keychain::write(const std::string& key, const std::string& value) {
    return onMainThread([&] {
        QKeychain::WritePasswordJob job(serviceName());
        job.setKey(QString::fromStdString(key));
        job.setBinaryData(QByteArray(value.data(), static_cast<qsizetype>(value.size())));
        if (runJob(job) != QKeychain::NoError) {
            logFailure("write", job);
            return false;
        }
        return true;
    });
}

bool Keychain::remove(const std::string& key) {
    return onMainThread([&] {
        QKeychain::DeletePasswordJob job(serviceName());
        job.setKey(QString::fromStdString(key));
        const auto error = runJob(job);
        if (error == QKeychain::NoError || error == QKeychain::EntryNotFound)
            return true;
        logFailure("remove", job);
        return false;
    });
}

} // namespace platform
