/*
 * Looks up a named entry in a library loaded at run time, trying candidate paths in order and
 * logging one line when none yields it.
 */
#include "platform/ModuleLibrary.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

#include <cstdlib>

namespace platform {

void* ModuleLibrary::find(const Location& location, const char* entryName) {
    QStringList candidates;
    if (const char* configured = std::getenv(location.environment)) {
        candidates << QString::fromLocal8Bit(configured);
    } else {
        const QDir programFolder(QCoreApplication::applicationDirPath());
        candidates << programFolder.filePath(QString::fromLatin1(location.fileName));
        candidates << programFolder.filePath(QString::fromLatin1(ILANYI_INSTALLED_MODULES) + '/' +
                                             QString::fromLatin1(location.fileName));
        candidates << QString::fromLocal8Bit(location.builtPath);
    }
    for (const QString& path : candidates) {
        // A file that loads but lacks the entry is passed over like one that doesn't load, since
        // both resolve to null. The hint keeps the library mapped, so the returned pointer
        // outlives this local object.
        QLibrary library(path);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto resolved = library.resolve(entryName))
            return reinterpret_cast<void*>(resolved);
    }
    Log::debug(location.missing);
    return nullptr;
}

} // namespace platform
