/*
 * The set of failed addresses empties itself lazily: under the mutex, each query or change first
 * compares the platform's count of screen appearances with the one last seen.
 */
#include "PXLibrary/PictureFailures.h"

#include "platform/ui/ViewController.h"

PictureFailures& PictureFailures::shared() {
    static PictureFailures failures;
    return failures;
}

void PictureFailures::catchUp() {
    const std::uint64_t appearances = platform::ViewController::appearancesBegun();
    if (appearances != m_appearances) {
        m_appearances = appearances;
        ++m_round;
        m_failed.clear();
    }
}

std::uint64_t PictureFailures::round() {
    std::lock_guard lock(m_mutex);
    catchUp();
    return m_round;
}

void PictureFailures::failed(const std::string& url, std::uint64_t round) {
    std::lock_guard lock(m_mutex);
    catchUp();
    // A download begun in round 3 that fails in round 4 is dropped, so the address can be tried
    // again.
    if (round == m_round)
        m_failed.insert(url);
}

bool PictureFailures::hasFailed(const std::string& url) {
    std::lock_guard lock(m_mutex);
    catchUp();
    return m_failed.count(url) != 0;
}

void PictureFailures::askAnew() {
    std::lock_guard lock(m_mutex);
    catchUp();
    ++m_round;
    m_failed.clear();
}
