#pragma once

#include <cstdint>
#include <map>
#include <utility>

// The last picture each view (or button state) asked for: a download that finishes after the
// view asked again shows nothing. Main thread only.
class DownLoadTargets final {
public:
    using Target = std::pair<const void*, unsigned>;

    static DownLoadTargets& shared();

    // A new ask of the target; the serial names it.
    std::uint64_t ask(Target target);
    // The target was served at once (from the file cache): earlier asks are stale.
    void forget(Target target);
    bool isLatest(Target target, std::uint64_t serial) const;
    // The ask was served; forgets the target unless it asked again since.
    void served(Target target, std::uint64_t serial);
    std::size_t size() const { return m_latest.size(); }

private:
    std::map<Target, std::uint64_t> m_latest;
    std::uint64_t m_nextSerial = 1;
};
