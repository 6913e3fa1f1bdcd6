#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/Log.h"

#include <utility>

WritesOnTheirWay& WritesOnTheirWay::shared() {
    static WritesOnTheirWay owner;
    return owner;
}

void WritesOnTheirWay::setSignedInUser(std::function<std::string()> who) {
    m_who = std::move(who);
}

void WritesOnTheirWay::setTeller(std::function<void(const Outcome&)> teller) {
    m_teller = std::move(teller);
}

std::string WritesOnTheirWay::signedInUser() const {
    return m_who ? m_who() : std::string();
}

std::string WritesOnTheirWay::waitsFor(const std::string& sender) const {
    return sender == signedInUser() ? std::string() : sender;
}

void WritesOnTheirWay::tell(Outcome outcome) {
    if (m_who && !outcome.user.empty() && outcome.user != signedInUser()) {
        platform::Log::debug("the outcome of " + outcome.title + " waits for its user");
        m_waiting.push_back(std::move(outcome));
        return;
    }
    show(outcome);
}

void WritesOnTheirWay::signedInUserChanged() {
    const std::string user = signedInUser();
    if (user.empty())
        return;
    std::vector<Outcome> due;
    std::erase_if(m_waiting, [&](Outcome& outcome) {
        if (outcome.user != user)
            return false;
        due.push_back(std::move(outcome));
        return true;
    });
    for (const auto& outcome : due)
        show(outcome);
}

std::uint64_t WritesOnTheirWay::keep(std::shared_ptr<const void> work) {
    const std::uint64_t ticket = m_nextTicket++;
    m_kept.emplace(ticket, std::move(work));
    return ticket;
}

void WritesOnTheirWay::release(std::uint64_t ticket) {
    // Let go of after the table is consistent: the work may end in its destructor
    std::shared_ptr<const void> work;
    if (const auto it = m_kept.find(ticket); it != m_kept.end()) {
        work = std::move(it->second);
        m_kept.erase(it);
    }
}

void WritesOnTheirWay::show(const Outcome& outcome) const {
    platform::Log::debug("told the outcome of " + outcome.title + ": " + outcome.message);
    if (m_teller)
        m_teller(outcome);
}
