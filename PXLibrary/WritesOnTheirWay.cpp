/*
 * Keeps a locked table of running writes by number and refuses to start one whose key equals an
 * entry's. start hands out a Write whose destruction removes the entry, so the handle's lifetime
 * is the write's. Outcomes go a separate way: tell shows one at once or queues it until
 * signedInUserChanged finds its user signed in. The lock covers the table and the counter only;
 * the callbacks and the waiting list are used without it.
 */
#include "PXLibrary/WritesOnTheirWay.h"

#include "platform/HttpClient.h"
#include "platform/Log.h"

#include <algorithm>
#include <utility>

namespace {

// Compares ownership instead of addresses, so it still works after a requester has died, and a new
// object at the old address does not pass for it. Two empty references are equal.
bool sameRequester(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool same(const WritesOnTheirWay::Key& a, const WritesOnTheirWay::Key& b) {
    return a.write == b.write && a.argument == b.argument &&
           sameRequester(a.requester, b.requester);
}

} // namespace

WritesOnTheirWay::Key WritesOnTheirWay::Key::of(std::weak_ptr<const void> requester,
                                                const platform::HttpRequest& request) {
    std::string form;
    for (const auto& field : request.form) {
        // The length marks where the value ends, so a separator inside a value is not taken for
        // the next field: a field a with the value hi adds "a=2:hi" and a line break.
        form += field.name + '=' + std::to_string(field.value.size()) + ':' + field.value + '\n';
        if (field.isFile)
            form += field.fileName + '\n';
    }
    return {.requester = std::move(requester), .write = request.url, .argument = std::move(form)};
}

WritesOnTheirWay& WritesOnTheirWay::shared() {
    static WritesOnTheirWay owner;
    return owner;
}

WritesOnTheirWay::~WritesOnTheirWay() {
    // What is kept ends outside the lock: its write ends with it and finds nothing left
    std::map<std::uint64_t, OnItsWay> left;
    {
        std::lock_guard lock(m_lock);
        // left goes at the end of the destructor body, while the mutex and the emptied table still
        // exist for any write that ends then.
        left.swap(m_onTheirWay);
    }
}

std::optional<WritesOnTheirWay::Write> WritesOnTheirWay::start(Key key) {
    std::uint64_t id = 0;
    {
        // Search and insertion share one lock, so two equal keys cannot both get in.
        std::lock_guard lock(m_lock);
        const bool again =
            std::any_of(m_onTheirWay.begin(), m_onTheirWay.end(),
                        [&](const auto& entry) { return same(entry.second.key, key); });
        if (again) {
            platform::Log::debug("not sent again while it is on its way: " + key.write);
            return std::nullopt;
        }
        id = m_nextId++;
        m_onTheirWay.emplace(id, OnItsWay{.key = std::move(key), .kept = nullptr});
    }
    // Made after the lock is released, so m_who is not called under it.
    return Write(this, id, signedInUser());
}

std::size_t WritesOnTheirWay::onTheirWay() const {
    std::lock_guard lock(m_lock);
    return m_onTheirWay.size();
}

std::size_t WritesOnTheirWay::keptCount() const {
    std::lock_guard lock(m_lock);
    return static_cast<std::size_t>(
        std::count_if(m_onTheirWay.begin(), m_onTheirWay.end(),
                      [](const auto& entry) { return entry.second.kept != nullptr; }));
}

void WritesOnTheirWay::end(std::uint64_t id) {
    // Let go of after the table is consistent: the work may end in its destructor
    std::shared_ptr<const void> kept;
    // Locals go in reverse order, so the lock is released before kept is; work whose destructor
    // ends another write can then take the mutex again.
    std::lock_guard lock(m_lock);
    if (const auto it = m_onTheirWay.find(id); it != m_onTheirWay.end()) {
        kept = std::move(it->second.kept);
        m_onTheirWay.erase(it);
    }
}

void WritesOnTheirWay::keep(std::uint64_t id, std::shared_ptr<const void> work) {
    std::lock_guard lock(m_lock);
    // A write that has already ended has no entry, and the work is simply let go.
    if (const auto it = m_onTheirWay.find(id); it != m_onTheirWay.end())
        it->second.kept = std::move(work);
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
    // With sender 7, the answer is empty while 7 is signed in, and 7 once another user or nobody
    // is.
    return sender == signedInUser() ? std::string() : sender;
}

void WritesOnTheirWay::tell(Outcome outcome) {
    // Without m_who no user could be recognised later, so the outcome is shown now instead of
    // queued.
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
    // Taken out of m_waiting before being shown, because a teller that calls tell may grow that
    // list.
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

void WritesOnTheirWay::show(const Outcome& outcome) const {
    platform::Log::debug("told the outcome of " + outcome.title + ": " + outcome.message);
    if (m_teller)
        m_teller(outcome);
}

WritesOnTheirWay::Write::Write(WritesOnTheirWay* owner, std::uint64_t id, std::string sender)
    : m_owner(owner), m_id(id), m_sender(std::move(sender)),
      m_busy(platform::UserAction::holdBusy()) {}

WritesOnTheirWay::Write::Write(Write&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)), m_id(other.m_id),
      m_sender(std::move(other.m_sender)), m_busy(std::move(other.m_busy)) {}

WritesOnTheirWay::Write& WritesOnTheirWay::Write::operator=(Write&& other) noexcept {
    if (this != &other) {
        // A write this handle already stands for ends before the new one is taken over.
        if (m_owner)
            m_owner->end(m_id);
        m_owner = std::exchange(other.m_owner, nullptr);
        m_id = other.m_id;
        m_sender = std::move(other.m_sender);
        m_busy = std::move(other.m_busy);
    }
    return *this;
}

WritesOnTheirWay::Write::~Write() {
    if (m_owner)
        m_owner->end(m_id);
}

platform::UserAction::Hold WritesOnTheirWay::Write::end(std::optional<Write>& write) {
    if (!write)
        return nullptr;
    // Copied before the reset destroys the handle: the key is free again, yet the control stays
    // busy while the caller holds the result.
    auto busy = write->m_busy;
    write.reset();
    return busy;
}

void WritesOnTheirWay::Write::keep(std::shared_ptr<const void> work) {
    if (m_owner)
        m_owner->keep(m_id, std::move(work));
}
