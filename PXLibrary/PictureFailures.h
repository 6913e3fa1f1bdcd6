#pragma once

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

// The addresses whose picture failed to download (no answer, an answer other than 2xx, or no
// picture in it), kept until the user asks anew: until a screen begins to appear (it opens, or the
// user comes back to it) or a list is pulled to refresh. Until then a cell laid out again shows
// its stand-in picture and fetches nothing. Every picture download of the app asks here first.
// Any thread.
class PictureFailures final {
public:
    static PictureFailures& shared();

    // The asking round now; a download records its failure with the round it started in.
    std::uint64_t round();
    // A failure in a round that has passed is not kept.
    void failed(const std::string& url, std::uint64_t round);
    bool hasFailed(const std::string& url);
    // The user asks anew (a pull to refresh): every failure is forgotten.
    void askAnew();

private:
    // Forgets the failures when a screen began to appear since; under m_mutex.
    void catchUp();

    std::mutex m_mutex;
    std::set<std::string> m_failed;
    std::uint64_t m_appearances = 0; // the screens' appearances the failures belong to
    std::uint64_t m_round = 0;       // grows each time the failures are forgotten
};
