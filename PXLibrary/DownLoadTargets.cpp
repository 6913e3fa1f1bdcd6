/*
 * Hands out rising serials and keeps the newest one per target, so a finished download can tell
 * whether its target has asked again since.
 */
#include "PXLibrary/DownLoadTargets.h"

DownLoadTargets& DownLoadTargets::shared() {
    static DownLoadTargets targets;
    return targets;
}

std::uint64_t DownLoadTargets::ask(Target target) {
    const std::uint64_t serial = m_nextSerial++;
    m_latest[target] = serial;
    return serial;
}

void DownLoadTargets::forget(Target target) {
    m_latest.erase(target);
}

bool DownLoadTargets::isLatest(Target target, std::uint64_t serial) const {
    const auto it = m_latest.find(target);
    return it != m_latest.end() && it->second == serial;
}

void DownLoadTargets::served(Target target, std::uint64_t serial) {
    // An older ask that ends late must not erase the entry of a newer one still under way.
    if (isLatest(target, serial))
        m_latest.erase(target);
}
