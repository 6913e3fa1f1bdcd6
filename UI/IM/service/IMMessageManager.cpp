/*
 * Runs the chat connection: it signs the user in, stores and announces incoming messages, sends
 * the user's own and carries group commands. A connection becomes online once the service accepts
 * "bind", and a lost one is retried with growing delays. Sent messages wait in m_awaiting and
 * commands in m_commands until an acknowledgement, a deadline or a disconnect settles them.
 * Incoming messages are acknowledged after they are stored. A mutex guards the online status,
 * while the two maps are used without a lock, so calls and callbacks that touch them must not run
 * at the same time.
 */
#include "UI/IM/service/IMMessageManager.h"

#include <algorithm>
#include <optional>

#include "PXLibrary/PXRecordRule.h"
#include "PXLibrary/WritesOnTheirWay.h"
#include "UI/IM/service/ChatContact.h"
#include "UI/IM/service/ChatTime.h"
#include "UI/IM/service/DeliverGroupMsg.h"
#include "UI/IM/service/DeliverPrivateMsg.h"
#include "UI/IM/service/GroupCommandAnswer.h"
#include "UI/IM/service/GroupInfo.h"
#include "UI/IM/service/IMDBManager.h"
#include "UI/IM/service/LinkUserInfo.h"
#include "app/state/GlobalSetting.h"
#include "platform/Configuration.h"
#include "platform/DateFormatter.h"
#include "platform/DeviceToken.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Preferences.h"
#include "platform/RunLoop.h"

namespace {

using Messages = std::vector<std::shared_ptr<IMMessageObj>>;

bool succeeded(const nlohmann::json& argument) {
    return PXRecordRule::text(argument, "success") == "1";
}

// The first argument of an event or acknowledgement, or null.
nlohmann::json firstArgument(nlohmann::json args) {
    // The parameter is taken by value so that the element can be moved out. Null stands for an
    // event or acknowledgement that brought nothing.
    return args.is_array() && !args.empty() ? std::move(args[0]) : nlohmann::json();
}

// Elements that are no objects are passed over, so the result can be shorter than the list;
// anything but a list gives an empty result.
std::vector<std::shared_ptr<LinkUserInfo>> linkUsers(const nlohmann::json& list) {
    std::vector<std::shared_ptr<LinkUserInfo>> users;
    if (list.is_array())
        for (const auto& element : list)
            if (element.is_object())
                users.push_back(std::make_shared<LinkUserInfo>(element));
    return users;
}

// A message built from the common part of a pushed envelope.
std::shared_ptr<IMMessageObj> received(const DeliverMsg& envelope, const User& user) {
    auto body = envelope.body();
    auto message = std::make_shared<IMMessageObj>();
    message->setLonginUserId(user.userId());
    message->setFromId(envelope.from_user_id());
    message->setContent(body.mi());
    // An unreadable time counts as the time of arrival
    message->setContentTime(
        ChatTime::fromText(envelope.in_time()).value_or(platform::DateFormatter::now()));
    message->setRevType(body.rt());
    message->setMsgType(body.mt());
    message->setDuration(body.du());
    // Must be set here, because storing a batch does not fill in an empty read mark.
    message->setIsRead("0");
    return message;
}

// The messages of the objects in a pushed list, each completed by fill for the signed-in user.
// An element without a sender or without a body object is skipped.
template <typename Envelope, typename Fill>
Messages receivedList(const nlohmann::json& list, const User& user, const Fill& fill) {
    Messages messages;
    if (!list.is_array())
        return messages;
    // Counts by index because the log names a skipped element by its position. One bad element
    // does not cost the others in the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& element = list[i];
        if (!element.is_object()) {
            platform::Log::debug("chat: skipped message " + std::to_string(i) + ": no object");
            continue;
        }
        Envelope envelope(element);
        // The sender is needed to place the message in a conversation, and the body holds its
        // content.
        if (envelope.from_user_id().empty() || !envelope.msg() || !envelope.msg()->is_object()) {
            platform::Log::debug("chat: skipped message " + std::to_string(i) + " from \"" +
                                 envelope.from_user_id() + "\": no sender or no body");
            continue;
        }
        auto message = received(envelope, user);
        // fill adds what differs between private and group messages: the conversation, names and
        // pictures. setStyle follows when all of that is in place.
        fill(envelope, *message, user);
        message->setStyle(user.userId());
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace

IMMessageManager& IMMessageManager::shareMessageInstance() {
    static IMMessageManager manager;
    return manager;
}

IMMessageManager::IMMessageManager() : m_client(this) {}

// Returns a copy made under the lock, so the caller never holds a reference to a string that
// another thread is changing.
std::string IMMessageManager::onlineStatus() const {
    std::lock_guard lock(m_statusMutex);
    return m_onlineStatus;
}

void IMMessageManager::setOnlineStatus(const std::string& status) {
    std::lock_guard lock(m_statusMutex);
    m_onlineStatus = status;
}

// Does nothing without a signed-in user, and nothing while the account is held by another device.
// The second condition ends with disconnect() or signInAgain().
void IMMessageManager::connect() {
    auto user = gSetting().loginUser();
    if (!user || user->userId().empty() || m_signedOff)
        return;
    // Set before connecting, so that an attempt which fails with a disconnect is followed by a
    // retry.
    m_wanted = true;
    const auto& settings = platform::Configuration::shared();
    m_client.connectToHost(settings.chatHost, settings.chatPort, settings.chatScheme == "https");
}

// Settles everything that is waiting, then closes the connection for good: no retry follows until
// connect() is called again.
void IMMessageManager::disconnect() {
    notTakenAll();
    answerAllUnanswered();
    // Cleared before the client disconnects; otherwise socketIODidDisconnect would take this for a
    // lost connection and schedule a retry.
    m_wanted = false;
    // An ordinary disconnect lifts the block on connecting. forceOffLine sets it again after
    // calling this.
    m_signedOff = false;
    // Makes retries already handed to a replaced scheduler void, since resetting m_retryTimer does
    // not reach those.
    ++m_retryRound;
    m_retryTimer.reset();
    m_client.disconnect();
    setOnlineStatus("0");
}

void IMMessageManager::socketIODidConnect(SocketIOClient&) {
    platform::Log::debug("链接成功，开始登录");
    bind();
}

// Tells the service who is on this connection. Until it answers with success the status is not
// "1", even though the socket is open.
void IMMessageManager::bind() {
    auto user = gSetting().loginUser();
    if (!user)
        return;
    auto token = platform::Preferences::standard()
                     .stringForKey(platform::DeviceToken::kPreferencesKey)
                     .value_or("");
    // Without a device token the configured fallback is sent, so that signing in to the chat does
    // not depend on push registration.
    if (token.empty()) {
        platform::Log::debug("iOS token 未获取到");
        token = platform::Configuration::shared().pushFallbackToken;
    }
    nlohmann::json argument = {{"user_id", user->userId()},
                               {"name", user->name()},
                               {"device", "3"},
                               {"token", token},
                               {"head", user->head()}};
    m_client.sendEvent("bind", argument, [this](nlohmann::json args) {
        if (!succeeded(firstArgument(std::move(args))))
            return;
        // The stored contacts are in memory before the status says online.
        IMDBManager::shareDBManager().getAlumns();
        setOnlineStatus("1");
        // The delay starts over here and not when the socket opens. A service that accepts
        // connections but refuses "bind" is therefore still retried at growing intervals.
        m_retryDelay = 0;
    });
}

void IMMessageManager::socketIODidDisconnect(SocketIOClient&, const std::string& reason) {
    platform::Log::debug("chat: disconnected: " + reason);
    setOnlineStatus("0");
    // Messages and commands in flight are settled now instead of waiting for their deadlines.
    // Messages stay marked unsent; a command already sent gets NoAnswer, one not yet sent NotSent.
    notTakenAll();
    answerAllUnanswered();
    if (m_wanted && !m_signedOff)
        scheduleReconnect();
}

void IMMessageManager::scheduleReconnect() {
    // At once the first time, then spaced out up to the watchdog's period so that a service that
    // is down is not hammered
    const double delay = m_retryDelay;
    const double longest = platform::Configuration::shared().chatWatchdogSeconds;
    // With a watchdog period of 30 the delays after a successful bind are 0, 1, 2, 4, 8, 16 and
    // then 30 seconds: doubling 16 gives 32, which is cut to 30.
    m_retryDelay = std::min(delay == 0 ? 1 : delay * 2, longest);
    // The round is copied when the retry is planned. A disconnect() in the meantime raises
    // m_retryRound, and the outdated retry then does nothing.
    auto retry = [this, round = m_retryRound] {
        if (round == m_retryRound)
            connect();
    };
    if (m_retryScheduler)
        m_retryScheduler(delay, std::move(retry));
    else
        m_retryTimer = platform::Timer::scheduled(delay, false, std::move(retry));
}

void IMMessageManager::setRetryScheduler(RetryScheduler scheduler) {
    m_retryScheduler = std::move(scheduler);
}

// Marks the user offline and leaves messages, commands and reconnecting to socketIODidDisconnect.
void IMMessageManager::onError(SocketIOClient&, const std::string& error) {
    platform::Log::debug("onError " + error);
    setOnlineStatus("0");
}

// Message events hand acknowledge on, because it may be called only after the messages are stored.
// Other events, unknown ones included, are acknowledged at once.
void IMMessageManager::didReceiveEvent(SocketIOClient&, const std::string& name,
                                       nlohmann::json args, std::function<void()> acknowledge) {
    if (name == "msg") {
        receivePrivate(firstArgument(std::move(args)), acknowledge);
        return;
    }
    if (name == "group_msg") {
        receiveGroup(firstArgument(std::move(args)), acknowledge);
        return;
    }
    // Comes before forceOffLine, which closes the connection the acknowledgement has to travel on.
    acknowledge();
    if (name == "force_off_line")
        forceOffLine();
    else
        platform::Log::debug("chat: event " + name);
}

// Prepares private messages. The conversation is the sender, whose name comes with the envelope
// and whose picture comes from the known contacts; an unknown sender has an empty picture.
void IMMessageManager::receivePrivate(const nlohmann::json& list,
                                      const std::function<void()>& acknowledge) {
    auto user = gSetting().loginUser();
    // Without a signed-in user the messages would have no owner to be stored under, so they are
    // not acknowledged.
    if (!user) {
        platform::Log::debug("chat: msg left unacknowledged: nobody is signed in");
        return;
    }
    const auto messages = receivedList<DeliverPrivateMsg>(
        list, *user,
        [](const DeliverPrivateMsg& envelope, IMMessageObj& message, const User& receiver) {
            auto sender = ChatContact::find(envelope.from_user_id());
            message.setOtherId(envelope.from_user_id());
            message.setFromName(envelope.fun());
            message.setToId(receiver.userId());
            message.setToName(receiver.name());
            message.setOtherHeader(sender ? sender->head : "");
        });
    keepReceived(messages, false, acknowledge);
}

// Prepares group messages. The conversation is the group, not the sender, and here both names come
// from the known contacts, being empty when the contact is unknown.
void IMMessageManager::receiveGroup(const nlohmann::json& list,
                                    const std::function<void()>& acknowledge) {
    auto user = gSetting().loginUser();
    if (!user) {
        platform::Log::debug("chat: group_msg left unacknowledged: nobody is signed in");
        return;
    }
    const auto messages = receivedList<DeliverGroupMsg>(
        list, *user, [](const DeliverGroupMsg& envelope, IMMessageObj& message, const User&) {
            auto group = ChatContact::find(envelope.to_group_id());
            auto sender = ChatContact::find(envelope.from_user_id());
            // A group that is no contact keeps the id the service gave
            const std::string groupId = group ? group->id : envelope.to_group_id();
            message.setOtherId(groupId);
            message.setToId(groupId);
            message.setToName(group ? group->name : "");
            message.setFromName(sender ? sender->name : "");
            message.setOtherHeader(sender ? sender->head : "");
            message.setGroupHeader(group ? group->head : "");
        });
    keepReceived(messages, true, acknowledge);
}

// Stores, acknowledges, updates the recent list and notifies, in that order. Acknowledging before
// storing could lose messages when storing fails. Observers are told last, when both the history
// and the list hold the new messages.
void IMMessageManager::keepReceived(const Messages& messages, bool group,
                                    const std::function<void()>& acknowledge) {
    // Also reached when every element was skipped as unusable. Such a list is acknowledged, as
    // there is nothing in it to store.
    if (messages.empty()) {
        acknowledge();
        return;
    }
    if (!IMDBManager::shareDBManager().insertMsgHistoryBatch(messages)) {
        platform::Log::debug("chat: received messages not stored, left unacknowledged");
        // The flag is set before the prompt is called, so further failures, even during the
        // prompt, do not show it again.
        if (!m_storeFailureTold && m_prompts.storeFailed) {
            m_storeFailureTold = true;
            m_prompts.storeFailed();
        }
        return;
    }
    acknowledge();
    recordConversations(messages, group);
    platform::NotificationCenter::defaultCenter().post(kReceiveNotification, messages);
}

// Raises the unread count of each message's conversation by one. A private message files under its
// sender. A group message files under the group, with the sender's name in front of the text:
// "hello" from A is listed as "A:hello".
void IMMessageManager::recordConversations(const Messages& messages, bool group) {
    auto& store = IMDBManager::shareDBManager();
    for (const auto& m : messages) {
        const auto time = m->contentTime() ? ChatTime::text(*m->contentTime()) : "";
        if (group)
            store.updateRecentChatWithLoginUserId(
                m->longinUserId(), m->toId(), m->toName(), m->msgType(), m->revType(),
                m->fromName() + ":" + m->content(), m->groupHeader(), std::nullopt, time);
        else
            store.updateRecentChatWithLoginUserId(m->longinUserId(), m->fromId(), m->fromName(),
                                                  m->msgType(), m->revType(), m->content(),
                                                  m->otherHeader(), std::nullopt, time);
    }
}

void IMMessageManager::setSignOutHandler(std::function<void()> handler) {
    m_signOutHandler = std::move(handler);
}

void IMMessageManager::setPrompts(Prompts prompts) {
    m_prompts = std::move(prompts);
}

void IMMessageManager::forceOffLine() {
    // Must come before the flag is set, because disconnect() clears m_signedOff.
    disconnect();
    m_signedOff = true; // the other device keeps the account: no reconnecting by itself
    if (m_prompts.signedOffElsewhere)
        m_prompts.signedOffElsewhere([this] { signInAgain(); });
}

// Ends the block first, so that connect() works again once a user has signed in. Without a handler
// the sign-out is done here by removing the login user.
void IMMessageManager::signInAgain() {
    m_signedOff = false;
    if (m_signOutHandler)
        m_signOutHandler();
    else if (gSetting().loginUser())
        gSetting().setLoginUser(nullptr);
}

// Stores and sends in one go, for a message whose content is complete. One that needs its file
// uploaded first goes through keepUnsent, then the upload, then sendKept.
void IMMessageManager::sendMessage(const std::shared_ptr<IMMessageObj>& message) {
    if (!message)
        return;
    // Storing comes first because it gives the message its id, under which the acknowledgement is
    // awaited and the unsent mark is later removed.
    keepUnsent(message);
    emitKept(message);
}

void IMMessageManager::keepUnsent(const std::shared_ptr<IMMessageObj>& message) {
    if (!message)
        return;
    const auto& type = message->msgType();
    // For these types the text to store is taken from the content here. For other types
    // contentToDB is stored as the caller left it.
    if (type == "2" || type == "3")
        message->setContentToDB(message->content());
    // Sent only once the service says it took it
    message->setUnsent(true);
    auto& store = IMDBManager::shareDBManager();
    store.insertMsgHistory(*message);
    // The mark "0" clears the unread count: the user is writing in this conversation. The list
    // shows the message even if it never goes out.
    store.updateRecentChatWithLoginUserId(
        message->longinUserId(), message->toId(), message->toName(), message->msgType(),
        message->revType(), message->contentToDB(), message->otherHeader(), "0",
        message->contentTime() ? ChatTime::text(*message->contentTime()) : "");
}

// Second half of sending a message with a file. It must have been stored by keepUnsent, as the row
// is found by messageId, and its content must now be final.
void IMMessageManager::sendKept(const std::shared_ptr<IMMessageObj>& message) {
    if (!message)
        return;
    message->setContentToDB(message->content());
    // Also drops the picked file kept for the message, whose content takes its place from here on.
    IMDBManager::shareDBManager().updateMessageContent(message->messageId(),
                                                       message->contentToDB());
    emitKept(message);
}

// Sends a stored message if it can go out. It must be of type "1", "2" or "3", for a person or a
// group, and written by the user signed in now. A message that fails a condition ends like one
// without a connection: it stays unsent.
void IMMessageManager::emitKept(const std::shared_ptr<IMMessageObj>& message) {
    auto user = gSetting().loginUser();
    const auto& type = message->msgType();
    auto delivery = SocketIOClient::Delivery::NotSent;
    const auto& rev = message->revType();
    const bool person = rev == "1";
    // Class groups and alumni associations both go to the service as group messages
    const bool group = rev == "2" || rev == "3";
    // Only for the user who wrote it: one signed in since sends nothing in that name
    const bool writer = user && user->userId() == message->longinUserId();
    if (writer && (type == "1" || type == "2" || type == "3") && (person || group)) {
        // The body travels as JSON text inside the outer JSON: for "hi" to a person, "msg" is the
        // string {"mi":"hi","mt":"1","rt":"1"}. Dumping with replace turns invalid UTF-8 into
        // replacement characters where the default would throw.
        nlohmann::json body = {{"mt", type}, {"rt", rev}, {"mi", message->content()}};
        if (type == "3")
            body["du"] = message->duration();
        nlohmann::json argument = {
            {"from_user_id", user->userId()},
            {"fun", user->name()},
            {"msg", body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)},
            {person ? "to_user_id" : "to_group_id", message->otherId()}};
        // The callback holds the message itself, not its id, so an acknowledgement that arrives
        // after the deadline can still mark it sent.
        delivery = m_client.sendEvent(person ? "say" : "say_in_group", argument,
                                      [this, message](nlohmann::json args) {
                                          acknowledged(message, firstArgument(std::move(args)));
                                      });
    }
    // Anything but NotSent counts as on its way, so the message waits for its acknowledgement
    // under a deadline.
    if (delivery != SocketIOClient::Delivery::NotSent) {
        awaitAck(message);
    } else if (message->awaitingAck()) {
        // Shown as on its way (its upload), it stays not sent
        message->setAwaitingAck(false);
        // Tells observers that the message is no longer on its way. One that was not shown as such
        // needs no notice.
        delivered(message);
    }
}

bool IMMessageManager::isAwaitingAck(std::int64_t messageId) const {
    return m_awaiting.contains(messageId);
}

// Starts the wait for an acknowledgement. Storing under an id that is already waiting replaces
// that entry with its timer, so a message sent again gets a full period.
void IMMessageManager::awaitAck(const std::shared_ptr<IMMessageObj>& message) {
    const auto id = message->messageId();
    message->setAwaitingAck(true);
    // The configured time is capped at 30 seconds: 10 stays 10, 45 becomes 30.
    const double seconds = std::min(platform::Configuration::shared().chatAckSeconds, 30.0);
    m_awaiting[id] = {.message = message,
                      .deadline = platform::Timer::scheduled(seconds, false, [this, id] {
                          platform::Log::debug("chat: message " + std::to_string(id) +
                                               " not acknowledged in time");
                          notTaken(id);
                      })};
}

// Handles an acknowledgement whether or not the message is still waiting. After the deadline there
// is no entry left to erase, and the message is still marked as sent.
void IMMessageManager::acknowledged(const std::shared_ptr<IMMessageObj>& message,
                                    const nlohmann::json& argument) {
    platform::Log::debug("chat: say acknowledged " +
                         argument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    // Drops the entry together with its deadline, so notTaken finds nothing to report later.
    m_awaiting.erase(message->messageId());
    message->setAwaitingAck(false);
    // An acknowledgement that says no success keeps the message unsent; one that says nothing
    // about it (or comes after the time-out) means the service has it
    const bool refused =
        argument.is_object() && argument.contains("success") && !succeeded(argument);
    if (!refused) {
        message->setUnsent(false);
        IMDBManager::shareDBManager().markMessageSent(message->messageId());
    }
    delivered(message);
}

// Ends the wait without success. The unsent mark set by keepUnsent stays, in memory and in the
// store. The id is passed by value because erasing the entry destroys the timer whose callback may
// be the caller.
void IMMessageManager::notTaken(std::int64_t messageId) {
    const auto it = m_awaiting.find(messageId);
    if (it == m_awaiting.end())
        return;
    // Taken out before the entry goes, which removes it from the map before observers run; they
    // may send again.
    auto message = std::move(it->second.message);
    m_awaiting.erase(it);
    message->setAwaitingAck(false);
    delivered(message);
}

void IMMessageManager::notTakenAll() {
    // Starts from the beginning each time, since notTaken erases the entry and observers may
    // change the map, which would break a running iterator.
    while (!m_awaiting.empty())
        notTaken(m_awaiting.begin()->first);
}

// Posted for good and bad endings alike; an observer reads the result from the message's unsent
// and awaitingAck marks.
void IMMessageManager::delivered(const std::shared_ptr<IMMessageObj>& message) {
    platform::NotificationCenter::defaultCenter().post(kDeliveryNotification, message);
}

// Lists the commands emitCommand accepts. writes is the title under which a result is told to the
// user, and null marks a command that changes nothing and is not tracked as a write. Static
// storage matters: pending commands keep pointers into the table.
std::span<const IMMessageManager::Command> IMMessageManager::commands() {
    static constexpr Command kCommands[] = {
        {.event = "create_group", .writes = "创建讨论组"},
        {.event = "add_mems_to_group", .writes = "添加讨论组成员"},
        {.event = "del_mem_from_group", .writes = "移出讨论组"},
        {.event = "disslove_group", .writes = "解散讨论组"},
        {.event = "add_friend", .writes = "添加好友"},
        {.event = "create_group_dep_batch", .writes = "创建部门讨论组"},
        {.event = "add_user_to_groups", .writes = "加入讨论组"},
        {.event = "get_user_info_with_array", .writes = nullptr},
    };
    return kCommands;
}

// True from sending until the command is answered, by whatever outcome, for any requester.
bool IMMessageManager::isCommandPending(const std::string& event) const {
    return std::any_of(m_commands.begin(), m_commands.end(),
                       [&](const auto& entry) { return entry.second.command->event == event; });
}

// Sends a command and arranges for one answer to it. The acknowledgement, the deadline, a
// disconnect and a failed send all lead to answer(), where the first to arrive wins.
void IMMessageManager::emitCommand(const std::string& name, const nlohmann::json& argument,
                                   Requester requester, Answered answered, Answered sequel) {
    const auto known = commands();
    const auto found =
        std::find_if(known.begin(), known.end(), [&](const Command& c) { return name == c.event; });
    if (found == known.end()) {
        platform::Log::debug("chat: " + name + " is no command of the chat");
        return;
    }
    const Command* command = &*found;
    std::optional<WritesOnTheirWay::Write> onItsWay;
    if (command->writes) {
        // When no write is started the command is not sent, and neither answered nor sequel is
        // called.
        onItsWay = WritesOnTheirWay::shared().start(
            {.requester = requester,
             .write = name,
             .argument = argument.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
        if (!onItsWay)
            return;
    }
    // The callbacks carry this id instead of a reference, so one that fires after the command was
    // answered looks it up and finds nothing.
    const std::uint64_t id = m_nextCommand++;
    auto& pending = m_commands[id];
    pending.requester = std::move(requester);
    pending.command = command;
    pending.onItsWay = std::move(onItsWay);
    pending.answered = std::move(answered);
    pending.sequel = std::move(sequel);
    const double seconds = std::min(platform::Configuration::shared().chatAckSeconds, 30.0);
    // The deadline runs from before the sending, so a command that waits in the client and never
    // goes out is settled too. It then ends as NotSent, not as NoAnswer.
    pending.deadline = platform::Timer::scheduled(seconds, false, [this, id] {
        const auto it = m_commands.find(id);
        if (it == m_commands.end())
            return;
        platform::Log::debug("chat: " + std::string(it->second.command->event) +
                             " not acknowledged in time");
        answer(id,
               {.outcome = it->second.sent ? Answer::Outcome::NoAnswer : Answer::Outcome::NotSent});
    });
    const auto delivery = m_client.sendEvent(
        name, argument,
        [this, id](nlohmann::json args) {
            answer(id, {.outcome = Answer::Outcome::Acknowledged,
                        .argument = firstArgument(std::move(args))});
        },
        [this, id] {
            // For a command that goes out after sendEvent has returned. From here the service may
            // have carried it out, and a missing answer becomes NoAnswer.
            if (const auto it = m_commands.find(id); it != m_commands.end())
                it->second.sent = true;
        });
    if (delivery == SocketIOClient::Delivery::Sent) {
        pending.sent = true;
    } else if (delivery == SocketIOClient::Delivery::NotSent) {
        platform::Log::debug("chat: " + name + " not sent: no connection");
        // Told after the sending call, as every answer
        platform::RunLoop::post([this, id] { answer(id, {.outcome = Answer::Outcome::NotSent}); });
    }
}

// Settles one command: first the sequel, then either the requester's callback or a message to the
// user. An id that was already answered is ignored.
void IMMessageManager::answer(std::uint64_t id, Answer reply) {
    const auto it = m_commands.find(id);
    if (it == m_commands.end())
        return;
    // Moved out and erased before any callback runs. A callback may send new commands or
    // disconnect, both of which change m_commands, and this command must not be answered again.
    PendingCommand command = std::move(it->second);
    m_commands.erase(it);
    auto& writes = WritesOnTheirWay::shared();
    // Decided as it comes: the sequel may sign the user out
    const std::string waitsFor =
        command.onItsWay ? writes.waitsFor(command.onItsWay->sender()) : "";
    // What the answer sends in turn holds the control that sent the command
    const auto busy = WritesOnTheirWay::Write::end(command.onItsWay);
    const platform::UserAction::Scope acting(busy);
    // Runs even when the requester is gone, so what has to follow from the command does not depend
    // on a screen being open.
    if (command.sequel)
        command.sequel(reply);
    const Requester nobody;
    // Tells a requester that was never given from one that has been destroyed; expired() is true
    // for both. An empty weak pointer has the same owner as nobody, while an expired one still
    // differs from it.
    const bool fromClient =
        !command.requester.owner_before(nobody) && !nobody.owner_before(command.requester);
    // The callback runs for a live requester or when none was named. If the requester is gone, or
    // there is no callback, the result of a write is told to the user under the command's title,
    // and a command that writes nothing ends silently.
    if (command.answered && (fromClient || !command.requester.expired()))
        command.answered(reply);
    else if (command.command->writes)
        writes.tell({.title = command.command->writes,
                     .message = GroupCommandAnswer::failure(reply, WritesOnTheirWay::kFailed,
                                                            WritesOnTheirWay::kFailed)
                                    .value_or(WritesOnTheirWay::kDone),
                     .user = waitsFor});
}

void IMMessageManager::answerAllUnanswered() {
    // The ids are copied first because answer() erases entries and callbacks may add new ones.
    // Commands sent by those callbacks are not answered in this pass.
    std::vector<std::pair<std::uint64_t, bool>> waiting;
    for (const auto& [id, command] : m_commands)
        waiting.emplace_back(id, command.sent);
    for (const auto& [id, sent] : waiting)
        answer(id, {.outcome = sent ? Answer::Outcome::NoAnswer : Answer::Outcome::NotSent});
}

void IMMessageManager::createGroup(const std::string& groupName, const std::string& groupType,
                                   const std::string& groupHead, Requester requester,
                                   Answered acknowledgs, Answered sequel) {
    // Without a signed-in user the id goes out empty; the command is still sent and the service
    // decides.
    auto user = gSetting().loginUser();
    emitCommand("create_group",
                {{"creat_user_id", user ? user->userId() : ""},
                 {"group_name", groupName},
                 {"group_type", groupType},
                 {"group_head", groupHead}},
                std::move(requester), std::move(acknowledgs), std::move(sequel));
}

void IMMessageManager::addMemberToGroup(const std::string& groupId,
                                        const std::vector<std::string>& members,
                                        Requester requester, Answered acknowledgs,
                                        Answered sequel) {
    auto user = gSetting().loginUser();
    emitCommand(
        "add_mems_to_group",
        {{"op_user_id", user ? user->userId() : ""}, {"group_id", groupId}, {"addmems", members}},
        std::move(requester), std::move(acknowledgs), std::move(sequel));
}

void IMMessageManager::delMemFromGroup(const std::string& groupId, const std::string& memberId,
                                       Requester requester, Answered andAcknowledge,
                                       Answered sequel) {
    auto user = gSetting().loginUser();
    emitCommand("del_mem_from_group",
                {{"op_user_id", user ? user->userId() : ""},
                 {"del_user_id", memberId},
                 {"group_id", groupId}},
                std::move(requester), std::move(andAcknowledge), std::move(sequel));
}

void IMMessageManager::dissolveGroup(const std::string& groupId, Requester requester,
                                     Answered andAcknowledge, Answered sequel) {
    emitCommand("disslove_group", {{"group_id", groupId}}, std::move(requester),
                std::move(andAcknowledge), std::move(sequel));
}

// Passes no requester and no callback, so answer() tells the user the result itself. An empty id
// or a missing login user sends nothing.
void IMMessageManager::addFirend(const std::string& toUserId) {
    auto user = gSetting().loginUser();
    if (toUserId.empty() || !user)
        return;
    emitCommand("add_friend", {{"from_user_id", user->userId()}, {"to_user_id", toUserId}}, {},
                nullptr);
}

void IMMessageManager::createDepGroups(const nlohmann::json& deps, const std::string& groupType,
                                       Requester requester, Answered acknowledgs) {
    auto user = gSetting().loginUser();
    emitCommand(
        "create_group_dep_batch",
        {{"creat_user_id", user ? user->userId() : ""}, {"group_type", groupType}, {"deps", deps}},
        std::move(requester), std::move(acknowledgs));
}

void IMMessageManager::addUserToGroupsWithUserId(const std::string&, const nlohmann::json& groups,
                                                 Requester requester, Answered acknowledgs) {
    auto user = gSetting().loginUser();
    emitCommand("add_user_to_groups", {{"user_id", user ? user->userId() : ""}, {"groups", groups}},
                std::move(requester), std::move(acknowledgs));
}

void IMMessageManager::getActiveUser(const std::vector<std::string>& userIds) {
    emitCommand("get_user_info_with_array", {{"user_id_array", userIds}}, {},
                [](const Answer& answer) {
                    // An outcome other than an acknowledgement brings no argument, so the list is
                    // empty and nothing changes. Otherwise the users are stored and put in the map
                    // before the notification, so observers find the new data.
                    auto users = linkUsers(answer.argument);
                    if (users.empty())
                        return;
                    IMDBManager::shareDBManager().insertLinkUserInfo(users);
                    for (const auto& u : users)
                        gSetting().imLinkManInfo()[u->userId()] = u;
                    platform::NotificationCenter::defaultCenter().post(kUserInfoReloadNotification);
                });
}

// Takes in groups with their members, replacing the group and contact entries in memory. Contacts
// that are new, or whose name or picture differs, are collected and written to the store in one
// transaction at the end.
void IMMessageManager::groupInfos(const nlohmann::json& groups) {
    if (!groups.is_array())
        return;
    std::vector<std::shared_ptr<LinkUserInfo>> changed;
    for (const auto& element : groups) {
        if (!element.is_object())
            continue;
        auto group = std::make_shared<GroupInfo>(element);
        const auto* mems = PXRecordRule::list(element, "mems");
        // A group without a member list is kept, with no members.
        for (auto& member : linkUsers(mems ? *mems : nlohmann::json())) {
            // Looked up before the map entry is overwritten below; afterwards the member would be
            // compared with itself and no change would be found.
            auto known = ChatContact::find(member->userId());
            if (!known || known->name != member->name() || known->head != member->head())
                changed.push_back(member);
            group->mems().push_back(member);
            gSetting().imLinkManInfo()[member->userId()] = member;
        }
        // Filed after its members are added; an earlier group with the same id is replaced as a
        // whole, members included.
        gSetting().imGroupInfo()[group->groupId()] = group;
    }
    if (!changed.empty())
        IMDBManager::shareDBManager().insertLinkUserInfo(changed);
}

// Takes in contacts and treats known and new ones differently. A known one is updated when its
// name or picture changed, stored with the others at the end and not announced. A new one is
// stored at once and announced, and its conversation gets the name and picture.
void IMMessageManager::reciveFriendshipMsg(const nlohmann::json& users) {
    auto& store = IMDBManager::shareDBManager();
    std::vector<std::shared_ptr<LinkUserInfo>> changed;
    for (auto& u : linkUsers(users)) {
        auto known = ChatContact::find(u->userId());
        if (known) {
            if (known->name != u->name() || known->head != u->head()) {
                changed.push_back(u);
                gSetting().imLinkManInfo()[u->userId()] = u;
            }
            continue;
        }
        gSetting().imLinkManInfo()[u->userId()] = u;
        // The conversation may be older than the contact and lack its name; "1" is the receiver
        // type of a person.
        store.updateRecentChatNameWithOtherId(u->userId(), u->name(), "1", u->head());
        store.insertLinkUserInfo(*u);
        platform::NotificationCenter::defaultCenter().post(kUserInfoReloadNotification);
    }
    if (!changed.empty())
        store.insertLinkUserInfo(changed);
}
