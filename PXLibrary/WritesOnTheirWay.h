#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The one owner of the user's writes once the screen that sent them has gone: what such a write
// still needs until its outcome comes is kept here, and its outcome is told over whatever is on
// top, or, when the user who sent it has signed out meanwhile, at that user's next sign-in. The
// request manager, the card requests and the chat commands hand their writes over to it; a
// write is never cancelled with its screen. Main thread.
class WritesOnTheirWay final {
public:
    // What the user reads of a write's outcome.
    struct Outcome {
        std::string title;   // the write's name
        std::string message; // what became of it
        std::string user;    // the id of the user it waits for (waitsFor); empty: told now
    };
    // What became of a write whose source has no words of its own for it.
    static constexpr const char* kDone = "操作成功";
    static constexpr const char* kFailed = "操作失败";

    static WritesOnTheirWay& shared();

    // The app's answers: who is signed in now (a user id, empty for nobody) and how an outcome
    // is shown. Without them every outcome is told at once, and only to the log.
    void setSignedInUser(std::function<std::string()> who);
    void setTeller(std::function<void(const Outcome&)> teller);
    std::string signedInUser() const;

    // The user an outcome that comes now waits for: the one who sent the write (an id, or empty
    // for a write of nobody's) when a sign-out came between, else nobody. Asked as the outcome
    // comes, before what follows it may sign the user out.
    std::string waitsFor(const std::string& sender) const;
    // Told now when its user is the one signed in or it names none; else kept for that user.
    void tell(Outcome outcome);
    // The signed-in user changed: what was kept for the one signed in now is told.
    void signedInUserChanged();

    // Keeps a write on its way (its request and what reports its outcome) until released.
    std::uint64_t keep(std::shared_ptr<const void> work);
    void release(std::uint64_t ticket);
    // Writes kept, and outcomes waiting for their user.
    std::size_t keptCount() const { return m_kept.size(); }
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    WritesOnTheirWay() = default;
    void show(const Outcome& outcome) const;

    std::function<std::string()> m_who;
    std::function<void(const Outcome&)> m_teller;
    std::vector<Outcome> m_waiting;
    std::map<std::uint64_t, std::shared_ptr<const void>> m_kept;
    std::uint64_t m_nextTicket = 1;
};
