#pragma once

#include "platform/UserAction.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpRequest;
}

// The one guard and owner of the user's writes (requests that change what a service keeps): the
// request manager, the card requests and the chat commands start each of theirs here. While a
// write is on its way the same one (Key) does not start again, and the control whose action sent
// it shows busy. A write is never cancelled with its screen: what it still needs is kept here
// until its outcome comes, and an outcome no screen hears, or one that is unknown (the write went
// out whole and no reply came), is told over whatever is on top, or, when the user who sent it
// has signed out meanwhile, at that user's next sign-in. Main thread; a write may end on any
// thread.
class WritesOnTheirWay final {
public:
    // What tells one write from another.
    struct Key {
        std::weak_ptr<const void> requester; // who asked (a screen, a client); empty for nobody
        std::string write;                   // the address or the event
        std::string argument;                // the form or the JSON text sent with it

        // A form POST's: its address and its form fields.
        static Key of(std::weak_ptr<const void> requester, const platform::HttpRequest& request);
    };
    class Write;

    // What the user reads of a write's outcome.
    struct Outcome {
        std::string title;   // the write's name
        std::string message; // what became of it
        std::string user;    // the id of the user it waits for (waitsFor); empty: told now
    };
    // What became of a write whose source has no words of its own for it.
    static constexpr const char* kDone = "操作成功";
    static constexpr const char* kFailed = "操作失败";
    // It went out whole and no reply came: it may have been carried out. Where a source has no
    // words of its own for that.
    static constexpr const char* kOutcomeUnknown = "未收到服务器的结果，操作可能已经成功。";

    static WritesOnTheirWay& shared();
    ~WritesOnTheirWay();

    // Starts a write; nothing when the same one is on its way. The control acting now shows busy
    // until the write ends.
    std::optional<Write> start(Key key);
    // Writes on their way, and those of them kept after their source went.
    std::size_t onTheirWay() const;
    std::size_t keptCount() const;

    // The app's answers: who is signed in now (a user id, empty for nobody) and how an outcome
    // is shown. Without them every outcome is told at once, and only to the log.
    void setSignedInUser(std::function<std::string()> who);
    void setTeller(std::function<void(const Outcome&)> teller);

    // The user an outcome that comes now waits for: the one who sent the write (an id, or empty
    // for a write of nobody's) when a sign-out came between, else nobody. Asked as the outcome
    // comes, before what follows it may sign the user out.
    std::string waitsFor(const std::string& sender) const;
    // Told now when its user is the one signed in or it names none; else kept for that user.
    void tell(Outcome outcome);
    // The signed-in user changed: what was kept for the one signed in now is told.
    void signedInUserChanged();
    // Outcomes waiting for their user.
    std::size_t waitingCount() const { return m_waiting.size(); }

private:
    struct OnItsWay {
        Key key;
        std::shared_ptr<const void> kept; // what its source left when it went
    };

    WritesOnTheirWay() = default;
    std::string signedInUser() const;
    void end(std::uint64_t id);
    void keep(std::uint64_t id, std::shared_ptr<const void> work);
    void show(const Outcome& outcome) const;

    mutable std::mutex m_lock; // guards m_onTheirWay and m_nextId
    std::map<std::uint64_t, OnItsWay> m_onTheirWay;
    std::uint64_t m_nextId = 1;
    std::function<std::string()> m_who;
    std::function<void(const Outcome&)> m_teller;
    std::vector<Outcome> m_waiting;
};

// One write on its way: it ends with this handle.
class WritesOnTheirWay::Write final {
public:
    Write(Write&& other) noexcept;
    Write& operator=(Write&& other) noexcept;
    Write(const Write&) = delete;
    Write& operator=(const Write&) = delete;
    ~Write();

    // Ends the write, if any: the same may start again. Returns the control that sent it, which
    // what the outcome starts in turn holds as well (platform::UserAction::Scope).
    static platform::UserAction::Hold end(std::optional<Write>& write);

    // Who was signed in when it went (a user id, empty for nobody).
    const std::string& sender() const { return m_sender; }
    // Its source has gone: work (its request, what reports its outcome) is kept until it ends.
    void keep(std::shared_ptr<const void> work);

private:
    friend class WritesOnTheirWay;
    Write(WritesOnTheirWay* owner, std::uint64_t id, std::string sender);

    WritesOnTheirWay* m_owner;
    std::uint64_t m_id;
    std::string m_sender;
    platform::UserAction::Hold m_busy;
};
