// QtKeychain behind the keychain's seam (platform/SecretStore.h).
#include "platform/SecretStore.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

using platform::detail::SecretStore;

// Runs a job to its end in a local event loop: its result, with its error text on failure.
SecretStore::Result run(QKeychain::Job& job, std::string& error) {
    if (!QCoreApplication::instance()) {
        error = "no application to run the secret service's job";
        return SecretStore::Result::Failed;
    }
    // The callers keep their jobs on the stack, while a job by default deletes itself once it has
    // finished.
    job.setAutoDelete(false);
    job.setInsecureFallback(false); // never a plaintext store
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    job.start();
    // A job may finish inside start(). Its quit() then reaches a loop that is not running yet and
    // has no effect, so exec() would wait for ever. User input is held back so that no click or
    // key press re-enters the app during the wait.
    if (!finished)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    switch (job.error()) {
    case QKeychain::NoError:
        return SecretStore::Result::Ok;
    // A missing entry is an ordinary answer, so error stays untouched here.
    case QKeychain::EntryNotFound:
        return SecretStore::Result::NotFound;
    default:
        error = job.errorString().toStdString();
        return SecretStore::Result::Failed;
    }
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Each call builds a job for one service and key, blocks in run() until it ends and passes on the
// result.
class QtSecretStore final : public SecretStore {
public:
    Result read(const std::string& service, const std::string& key, std::string& value,
                std::string& error) override {
        QKeychain::ReadPasswordJob job(qs(service));
        job.setKey(qs(key));
        const Result result = run(job, error);
        if (result == Result::Ok) {
            // Bytes rather than text, as in write(), so that zero bytes and invalid UTF-8 survive
            // the round trip. value changes only on Ok.
            const QByteArray bytes = job.binaryData();
            value.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        }
        return result;
    }
    Result write(const std::string& service, const std::string& key, const std::string& value,
                 std::string& error) override {
        QKeychain::WritePasswordJob job(qs(service));
        job.setKey(qs(key));
        job.setBinaryData(QByteArray(value.data(), static_cast<qsizetype>(value.size())));
        return run(job, error);
    }
    Result remove(const std::string& service, const std::string& key, std::string& error) override {
        QKeychain::DeletePasswordJob job(qs(service));
        job.setKey(qs(key));
        return run(job, error);
    }
};

} // namespace

// C linkage keeps the name unmangled for a lookup by name. The store is a static, so the caller
// must not delete it.
extern "C" __attribute__((visibility("default"))) SecretStore* ilanyi_secret_store() {
    static QtSecretStore store;
    return &store;
}
