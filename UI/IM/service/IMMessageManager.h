#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/WritesOnTheirWay.h"
#include "UI/IM/service/IMMessageObj.h"
#include "UI/IM/service/SocketIOClient.h"
#include "UI/IM/service/SocketIOClientDelegate.h"

namespace platform {
class Timer;
}

// The app's one connection to the chat service: signs the user in ("bind"), stores and announces
// the messages the service pushes, sends the user's messages and the group commands. Main thread,
// except onlineStatus, which any thread may read and write.
class IMMessageManager final : public SocketIOClientDelegate {
public:
    // A group or friend command of the chat service; writes: it changes what the service keeps,
    // and this is its name as the user reads it (nothing for a read). A write starts among the
    // writes on their way (WritesOnTheirWay), keyed by its requester, event and argument: while
    // it is on its way the same one is not sent again, and the control whose action sent it
    // shows busy.
    struct Command {
        const char* event;
        const char* writes;
    };
    // What became of a command: the service's acknowledgement (its first argument), not sent
    // (no connection, or the one being opened failed), or sent with no acknowledgement within
    // chatAckSeconds or before the connection ended (the service may have acted on it).
    struct Answer {
        enum class Outcome { Acknowledged, NotSent, NoAnswer };
        Outcome outcome = Outcome::Acknowledged;
        nlohmann::json argument = nullptr;
    };
    // Called once for every command sent, on the main thread, never inside the sending call,
    // while its requester lives: the requester's own part of the answer. What must follow the
    // answer whatever became of the requester is the command's sequel, which runs first. A
    // write's answer that no Answered hears (its requester went, or it has none) is told to the
    // user in the command's words (WritesOnTheirWay).
    using Answered = std::function<void(const Answer& answer)>;
    // Who sends a command (a screen); nothing for the client itself.
    using Requester = std::weak_ptr<const void>;

    static constexpr const char* kReceiveNotification = "IM_NOTIFICATION_RECIVE_MSG";
    static constexpr const char* kUserInfoReloadNotification = "IM_NOTIFICATION_USER_INFO_RELOAD";
    // A message of the user's was taken by the service or counts as not sent; the object is the
    // message (std::shared_ptr<IMMessageObj>).
    static constexpr const char* kDeliveryNotification = "IM_NOTIFICATION_DELIVERY";

    static IMMessageManager& shareMessageInstance();

    // Opens the connection when a user with an id is signed in; nothing while one is open or
    // being opened.
    void connect();
    // Closes the connection and goes offline; no reconnecting until the next connect.
    void disconnect();
    // Runs the app's sign-out when the user chooses to sign in again after the service signed
    // this device off; without one only the login user is removed.
    void setSignOutHandler(std::function<void()> handler);

    // What the service asks the app's screens to show; the app shell answers. Each may be empty.
    struct Prompts {
        // The service signed this device off; signInAgain when the user chooses to sign in again.
        std::function<void(std::function<void()> signInAgain)> signedOffElsewhere = {};
        // Received messages could not be stored; asked once per run.
        std::function<void()> storeFailed = {};
    };
    void setPrompts(Prompts prompts);

    // Runs a reconnect once its delay (seconds, unscaled) has passed; the default waits on a
    // run-loop timer. A reconnect that comes due after disconnect() does nothing.
    using RetryScheduler = std::function<void(double seconds, std::function<void()> retry)>;
    void setRetryScheduler(RetryScheduler scheduler);
    // Closed while there is no connection and none is being opened.
    SocketIOClient::State connectionState() const { return m_client.state(); }
    std::string onlineStatus() const;
    void setOnlineStatus(const std::string& status);

    // Sends (when there is a connection) and stores one message the user wrote. It is stored as
    // unsent and becomes sent only when the service acknowledges it; without that acknowledgement
    // within the settings' chatAckSeconds, or when the connection ends first, it stays unsent.
    void sendMessage(const std::shared_ptr<IMMessageObj>& message);
    // Stores one message the user wrote as unsent, without sending it: a picture or voice
    // message whose file is still on its way to the media server (ChatMediaSender).
    void keepUnsent(const std::shared_ptr<IMMessageObj>& message);
    // Sends a message kept by keepUnsent once its content (the media path) is known; the stored
    // copy takes the content. As sendMessage from then on.
    void sendKept(const std::shared_ptr<IMMessageObj>& message);
    // The stored message of that id went out and waits for its acknowledgement.
    bool isAwaitingAck(std::int64_t messageId) const;

    // Every command the client sends.
    static std::span<const Command> commands();
    // A command of that event that waits for its answer.
    bool isCommandPending(const std::string& event) const;

    void createGroup(const std::string& groupName, const std::string& groupType,
                     const std::string& groupHead, Requester requester, Answered acknowledgs,
                     Answered sequel = {});
    void addMemberToGroup(const std::string& groupId, const std::vector<std::string>& members,
                          Requester requester, Answered acknowledgs, Answered sequel = {});
    void delMemFromGroup(const std::string& groupId, const std::string& memberId,
                         Requester requester, Answered andAcknowledge, Answered sequel = {});
    void dissolveGroup(const std::string& groupId, Requester requester, Answered andAcknowledge,
                       Answered sequel = {});
    void addFirend(const std::string& toUserId);
    void createDepGroups(const nlohmann::json& deps, const std::string& groupType,
                         Requester requester, Answered acknowledgs);
    void addUserToGroupsWithUserId(const std::string& userId, const nlohmann::json& groups,
                                   Requester requester, Answered acknowledgs);
    void getActiveUser(const std::vector<std::string>& userIds);
    // Contact updates: group objects with their members, and user objects.
    void groupInfos(const nlohmann::json& groups);
    void reciveFriendshipMsg(const nlohmann::json& users);

    // SocketIOClientDelegate
    void socketIODidConnect(SocketIOClient& client) override;
    void socketIODidDisconnect(SocketIOClient& client, const std::string& reason) override;
    // A pushed message list is acknowledged once its messages are stored (or skipped as
    // unreadable); not while nobody is signed in, nor when the store fails.
    void didReceiveEvent(SocketIOClient& client, const std::string& name, nlohmann::json args,
                         std::function<void()> acknowledge) override;
    void onError(SocketIOClient& client, const std::string& error) override;

private:
    IMMessageManager();
    void bind();
    void emitCommand(const std::string& name, const nlohmann::json& argument, Requester requester,
                     Answered answered, Answered sequel = {});
    void answer(std::uint64_t id, Answer reply);
    // Every command still waiting: sent ones get no answer, queued ones were not sent.
    void answerAllUnanswered();
    void receivePrivate(const nlohmann::json& list, const std::function<void()>& acknowledge);
    void receiveGroup(const nlohmann::json& list, const std::function<void()>& acknowledge);
    void keepReceived(const std::vector<std::shared_ptr<IMMessageObj>>& messages, bool group,
                      const std::function<void()>& acknowledge);
    void forceOffLine();
    void signInAgain();
    void scheduleReconnect();
    void recordConversations(const std::vector<std::shared_ptr<IMMessageObj>>& messages,
                             bool group);
    void emitKept(const std::shared_ptr<IMMessageObj>& message);
    void awaitAck(const std::shared_ptr<IMMessageObj>& message);
    void acknowledged(const std::shared_ptr<IMMessageObj>& message, const nlohmann::json& argument);
    // The message waits no longer: it stays unsent.
    void notTaken(std::int64_t messageId);
    // Every message still waiting stays unsent (the connection that would acknowledge it ended).
    void notTakenAll();
    void delivered(const std::shared_ptr<IMMessageObj>& message);

    struct Awaiting {
        std::shared_ptr<IMMessageObj> message;
        std::unique_ptr<platform::Timer> deadline;
    };
    struct PendingCommand {
        Requester requester;
        const Command* command = nullptr;                // its row
        std::optional<WritesOnTheirWay::Write> onItsWay; // a write's, until its answer
        bool sent = false; // not only queued for a connection being opened
        Answered answered;
        Answered sequel;
        std::unique_ptr<platform::Timer> deadline;
    };

    SocketIOClient m_client;
    mutable std::mutex m_statusMutex;
    std::string m_onlineStatus = "0";
    bool m_wanted = false;    // connect() asked for a connection that disconnect() did not end
    bool m_signedOff = false; // the service signed this device off: no reconnecting by itself
    double m_retryDelay = 0;
    std::uint64_t m_retryRound = 0; // bumped by disconnect(); older retries do nothing
    RetryScheduler m_retryScheduler;
    std::unique_ptr<platform::Timer> m_retryTimer;
    std::function<void()> m_signOutHandler;
    Prompts m_prompts;
    bool m_storeFailureTold = false;
    std::map<std::int64_t, Awaiting> m_awaiting; // by message id
    std::map<std::uint64_t, PendingCommand> m_commands;
    std::uint64_t m_nextCommand = 1;
};
