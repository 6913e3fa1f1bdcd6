/*
 * Turns each call of the app's service interface into a request and judges what comes back. The
 * endpoint methods gather parameters, and post, postTo or upload pass them on with the path and
 * request type of a RequestCatalogue row. Each send runs through guarded, which refuses a
 * signed-in user's request when nobody is signed in and otherwise marks the header with that user.
 * The send functions then choose base address and form layout and hand over to NetworkManager. For
 * replies, filter and filterFailure compare the mark with the current user, and tellOutcome
 * reports how a write ended.
 */
#include "app/api/CVNetworkManager.h"

#include "PXLibrary/PXUtil.h"
#include "PXLibrary/WritesOnTheirWay.h"
#include "app/api/ReplyParser.h"
#include "app/api/RequestCatalogue.h"
#include "app/state/GlobalSetting.h"

#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/HttpForm.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UrlEscape.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace {

// Searching back from position 0 makes rfind test the start of the text alone. An "https" address
// matches as well, and so would a relative path that begins with these four letters.
bool startsWithHttp(const std::string& path) {
    return path.rfind("http", 0) == 0;
}

// Gives 0 to 15 for a hex digit of either case, so 'b' and 'B' are both 11. Other characters give
// -1, which cannot be mistaken for the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decodes the percent escapes in one pass, byte by byte: "a%20b" becomes "a b". Decoded text is
// not looked at again, so "%2541" ends as "%41" and not as "A". A malformed escape such as "%4G"
// stays as written, and a plus sign is not turned into a space.
std::string unescapeUrl(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. In "%41" the index i + 2 is 2 of a size of 3 and
        // the pair is read; in "%4" it is 2 of 2 and the percent sign is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step passes the percent sign.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The JSON text of the form's text values.
std::string jsonText(const PostDatas& datas) {
    // Starting from an explicit object makes an empty form come out as "{}"; a default json value
    // would come out as "null".
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : datas) {
        // Values that hold bytes are left out of the JSON, so a file has to travel as a form field
        // of its own, as uploadFile arranges.
        if (const auto* text = std::get_if<std::string>(&value))
            object[key] = *text;
    }
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The form as it goes URL-encoded, so that the log's redactor reads each value to its end.
std::string formText(const PostDatas& datas) {
    // A file appears by its size, as in "file=<2048 bytes>", which keeps its content out of the
    // log. Whatever is not text is taken to be PostBytes: std::get would throw for a third kind of
    // value, so a new kind needs its own branch here.
    std::string out;
    for (const auto& [key, value] : datas) {
        if (!out.empty())
            out += '&';
        out += key + '=';
        if (const auto* text = std::get_if<std::string>(&value))
            out += platform::HttpForm::encodeComponent(*text);
        else
            out += "<" + std::to_string(std::get<PostBytes>(value).bytes.size()) + " bytes>";
    }
    return out;
}

// Counts UTF-8 characters, not bytes, by leaving out continuation bytes, whose top two bits are
// 10. "2015" gives 4, and "校庆" has 6 bytes but gives 2.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// The parameters of one endpoint, added in the order of its table row.
class Params final {
public:
    // A later value for the same key replaces the earlier one. Returning the object lets calls be
    // chained, but a chain on a temporary Params lives only to the end of the full expression.
    // That is why the endpoint methods either pass datas() straight into the send or copy the
    // chain into a named Params.
    Params& add(const std::string& key, const std::string& value) {
        m_datas[key] = value;
        return *this;
    }
    // An empty value leaves the key out altogether, where add would send it with an empty text.
    // Methods that change some settings out of several use this to send just the ones they were
    // given.
    Params& addIfSet(const std::string& key, const std::string& value) {
        if (!value.empty())
            m_datas[key] = value;
        return *this;
    }
    // No value adds no field, while a value that is present but empty still adds one of 0 bytes.
    // The key has to stay "file", because uploadFile looks for that name.
    Params& addFile(const std::optional<std::string>& file) {
        if (file)
            m_datas["file"] = PostBytes{*file};
        return *this;
    }
    // Removing a key that is not there does nothing.
    Params& remove(const std::string& key) {
        m_datas.erase(key);
        return *this;
    }
    const PostDatas& datas() const { return m_datas; }

private:
    PostDatas m_datas;
};

// The signed-in user a request of the user's own went out for (the record's request data).
struct SentFor {
    // Compared with the current login id when the reply comes in, to see whether the same user is
    // still there.
    std::string userId;
    bool left = false; // that user had signed out when the reply came
};

// What a failed request tells the user: the service's message, the transport failure's text, or
// failed when neither is there.
std::string failureText(const NetworkHeader& header, const std::string& failed) {
    if (auto message = header.failureMessage(); !message.empty())
        return message;
    // A refusal's data is the service's message; a misshapen success's is the reply itself
    const std::string* text = header.dataText();
    if (text && !text->empty() && !ReplyParser::isMisshapen(header))
        return *text;
    return failed;
}

// What the user reads of a write's outcome told under its name: done, unknown (in the row's
// words), or its failure.
std::string toldOutcome(const Endpoint& row, const NetworkHeader& header, bool accepted) {
    if (accepted)
        return WritesOnTheirWay::kDone;
    // An unknown outcome is kept apart from a failure, because the write may have taken effect
    // after all. A row without words of its own falls back to the common text.
    if (header.outcomeUnknown())
        return row.outcomeUnknown ? row.outcomeUnknown : WritesOnTheirWay::kOutcomeUnknown;
    return failureText(header, WritesOnTheirWay::kFailed);
}

// The static sits inside a function so that it exists at first use, whatever the order in which
// static objects of other files are set up. It stays empty until gNetworkManager builds a manager
// or setGNetworkManager puts one in.
std::unique_ptr<CVNetworkManager>& globalManager() {
    static std::unique_ptr<CVNetworkManager> manager;
    return manager;
}

} // namespace

CVNetworkManager::CVNetworkManager(ServiceBases bases, std::string deviceId, std::string appVersion)
    : m_bases(std::move(bases)), m_deviceId(std::move(deviceId)),
      m_appVersion(std::move(appVersion)) {}

// A full address is used without the base. Otherwise the two are joined with nothing between them,
// so one of them has to bring the slash; the paths written out in this code begin with one.
std::string CVNetworkManager::address(const std::string& base, const std::string& path) const {
    return platform::escapedUrl(startsWithHttp(path) ? path : base + path);
}

// Wraps a send with the sign-in rule of its catalogue row. The send runs before this returns or
// not at all, which is why the callers' lambdas may capture their arguments by reference.
CVNetworkManager::Header CVNetworkManager::guarded(ReqType type, NetworkProtocol* delegate,
                                                   const std::function<Header()>& send) {
    // A type that has no row, or whose row is not for the signed-in user, goes out without a check
    // and without a mark, so its reply is never held against a change of user.
    const Endpoint* row = RequestCatalogue::find(number(type));
    if (!row || !row->forSignedInUser)
        return send();
    // The id is read once, before the send, and the same copy goes into the mark, so the mark
    // names the user who was checked.
    const std::string userId = gSetting().loginUserId();
    if (userId.empty())
        return refuse(*row, delegate);
    auto header = send();
    if (header)
        header->setRequestData(SentFor{userId});
    return header;
}

// Builds a header that reads like a failed request, with the prompt as both message and data, and
// returns it as a send would. Callers can therefore treat a refused request like one that went
// out, and nothing reaches the network.
CVNetworkManager::Header CVNetworkManager::refuse(const Endpoint& row, NetworkProtocol* delegate) {
    platform::Log::debug(std::string("not sent ") + row.path + ": nobody is signed in");
    auto header = std::make_shared<NetworkHeader>();
    header->setReqType(number(row.type));
    header->setReqName(row.tag);
    header->setMsg(kSignInPrompt);
    header->setData(std::string(kSignInPrompt));
    header->setNetDelegate(delegate);
    // As a failure is told: later, from the run loop, never inside the sending call.
    platform::RunLoop::post([header] {
        // The captured shared pointer keeps the header alive until the run loop gets here. The
        // delegate is read from the header at this moment and not captured, so one that was
        // cleared in the meantime is not called.
        if (NetworkProtocol* waiting = header->netDelegate())
            waiting->networkFailed(header);
        // Posted even if no delegate is left, and after the delegate has been told, so listeners
        // act once the screen has dealt with its failure.
        platform::NotificationCenter::defaultCenter().post(kSignInNeeded);
    });
    return header;
}

CVNetworkManager::Header CVNetworkManager::addPostOperation(const std::string& path,
                                                            ReqType reqType,
                                                            const PostDatas& postDatas,
                                                            NetworkProtocol* delegate) {
    // The request type decides on the sign-in rule here and on the service in sendPost, so both
    // come from the same catalogue.
    return guarded(reqType, delegate, [&] { return sendPost(path, reqType, postDatas, delegate); });
}

// Fills in base address and common fields by service, then packs the form. For a main-service row
// given only page "0" while nobody is signed in, the fields become page "0", userId "1", deviceId
// and appVersion, all inside one JSON text under requestBody.
CVNetworkManager::Header CVNetworkManager::sendPost(const std::string& path, ReqType reqType,
                                                    const PostDatas& postDatas,
                                                    NetworkProtocol* delegate) {
    const Service service = RequestCatalogue::serviceOf(number(reqType));
    // Worked on as a copy, because common fields are added and the caller's form must not change.
    PostDatas datas = postDatas;
    std::string url = path;
    // A full address keeps its path and gets none of the common fields. The service still decides
    // the layout of the form further down.
    if (!startsWithHttp(path)) {
        switch (service) {
        case Service::Forum:
            url = m_bases.forum + path;
            break;
        case Service::Card:
            url = m_bases.card + path;
            break;
        case Service::Main:
            url = m_bases.main + path;
            // These assignments come after the endpoint's own parameters and replace values of the
            // same name. A userId handed to an endpoint method on the main service is therefore
            // overwritten below, except for UserInfo.
            datas["deviceId"] = m_deviceId;
            datas["appVersion"] = m_appVersion;
            // Another user's profile keeps the operation's own userId.
            if (reqType != ReqType::UserInfo) {
                const std::string userId = gSetting().loginUserId();
                // Requests that need no sign-in still carry a userId: "1" takes the place of the
                // missing one.
                datas["userId"] = userId.empty() ? "1" : userId;
            }
            break;
        }
    }
    PostDatas form;
    // The card service gets every value as a field of its own, bytes included. The others get a
    // single field holding JSON, which carries text values alone. After the move datas is not read
    // again.
    if (service == Service::Card)
        form = std::move(datas);
    else
        form["requestBody"] = jsonText(datas);
    // Escaped once, after base and path are joined, and for full addresses too.
    url = platform::escapedUrl(url);
    platform::Log::debug("post " + url + " " + formText(form));
    return NetworkManager::addPostOperation(url, number(reqType), form, delegate);
}

CVNetworkManager::Header CVNetworkManager::addGetOperation(const std::string& path, ReqType reqType,
                                                           NetworkProtocol* delegate) {
    // Same guard as for a post, so a signed-in user's request is refused or marked whichever way
    // it is sent.
    return guarded(reqType, delegate, [&] { return sendGet(path, reqType, delegate); });
}

CVNetworkManager::Header CVNetworkManager::sendGet(const std::string& path, ReqType reqType,
                                                   NetworkProtocol* delegate) {
    // Escapes already in the path are undone first, so that escaped and raw text reach escapedUrl
    // in the same form. Unlike sendPost, this joins a relative path to the main base without
    // asking the catalogue for its service.
    std::string url = unescapeUrl(startsWithHttp(path) ? path : m_bases.main + path);
    // The device id joins an existing query or starts one: "/a" becomes "/a?deviceid=..." and
    // "/a?b=1" becomes "/a?b=1&deviceid=...".
    url += url.find('?') == std::string::npos ? "?" : "&";
    url = platform::escapedUrl(url + "deviceid=" + m_deviceId);
    platform::Log::debug("get " + url);
    return NetworkManager::addGetOperation(url, number(reqType), delegate);
}

// Sends a file beside its parameters: the file as a raw field, the rest as JSON under uploadParam.
// A relative path goes to the forum base, and no device id, version or userId is added. The
// caller's form loses its file entry on the way, which is why it is taken by non-const reference;
// a refused request leaves it whole.
CVNetworkManager::Header CVNetworkManager::uploadFile(const std::string& path, ReqType reqType,
                                                      PostDatas& postDatas,
                                                      NetworkProtocol* delegate) {
    return guarded(reqType, delegate, [&] {
        const std::string url = address(m_bases.forum, path);
        PostDatas form;
        // Extracting the entry hands it to the new form without copying the file's bytes. If there
        // is no file, the form holds uploadParam alone.
        if (const auto file = postDatas.find("file"); file != postDatas.end()) {
            form.insert(postDatas.extract(file));
        }
        // Written after the file has been taken out, so nothing stored under "file" can end up in
        // the JSON.
        form["uploadParam"] = jsonText(postDatas);
        platform::Log::debug("upload " + url + " " + formText(form));
        return NetworkManager::addPostOperation(url, number(reqType), form, delegate);
    });
}

// Differs from uploadFile in layout and base: every value stays a plain form field, nothing is
// packed into JSON, and a relative path goes to the main base.
CVNetworkManager::Header CVNetworkManager::uploadHeaderFile(const std::string& path,
                                                            ReqType reqType,
                                                            const PostDatas& postDatas,
                                                            NetworkProtocol* delegate) {
    return guarded(reqType, delegate, [&] {
        const std::string url = address(m_bases.main, path);
        PostDatas form = postDatas;
        if (const std::string userId = gSetting().loginUserId(); !userId.empty())
            form["userId"] = userId;
        platform::Log::debug("upload " + url + " " + formText(form));
        return NetworkManager::addPostOperation(url, number(reqType), form, delegate);
    });
}

// Decides whether a reply may be read, and returns false when it was dropped. Suppose one user
// asks for a list and posts a comment, then signs out: the list is cleared unread, while the
// comment's reply goes on to ReplyParser so that its outcome can be told to that user later.
bool CVNetworkManager::filter(NetworkHeader& header) {
    // The order matters: keepForItsUser changes the header and relies on a mark being present, so
    // it may run only once the first test has found that the user left.
    if (sentForUserWhoLeft(header) && !keepForItsUser(header)) {
        // Whatever it says belongs to a user who has left: it is not read.
        platform::Log::debug("reply of " + header.reqName() + " dropped: its user signed out");
        header.setData({});
        return false;
    }
    return ReplyParser::filter(header);
}

// There is no reply to parse here, so the result of keepForItsUser is not needed. A failed write
// of a user who left is set aside for that user; other failures stay as they are.
void CVNetworkManager::filterFailure(NetworkHeader& header) {
    if (sentForUserWhoLeft(header))
        keepForItsUser(header);
}

// The pointer form of any_cast gives null when the header holds no SentFor, so a request sent
// without a mark never counts as left behind. The test compares ids: it is true after a sign-out
// and also after another user signed in, but false again once the same user is back.
bool CVNetworkManager::sentForUserWhoLeft(const NetworkHeader& header) const {
    const auto* sentFor = std::any_cast<SentFor>(&header.requestData());
    return sentFor && sentFor->userId != gSetting().loginUserId();
}

// Detaches the header of a write from its screen and marks it for later. For a request that writes
// nothing it returns false and leaves the header untouched.
bool CVNetworkManager::keepForItsUser(NetworkHeader& header) const {
    if (!writes(header.reqType()))
        return false;
    // What became of it is still that user's: told to them, not to a screen
    platform::Log::debug("outcome of " + header.reqName() + " kept for its user");
    // This form of any_cast throws when there is no SentFor, so call this method only after
    // sentForUserWhoLeft returned true.
    const auto& sentFor = std::any_cast<const SentFor&>(header.requestData());
    // The new mark copies the id before setRequestData replaces the object that sentFor refers to.
    // tellOutcome later reads left to decide whom to address.
    header.setRequestData(SentFor{.userId = sentFor.userId, .left = true});
    header.setNetDelegate(nullptr);
    return true;
}

// The row's writes text doubles as the flag: it is null for requests that only read, and
// tellOutcome shows it as the title for the others.
bool CVNetworkManager::writes(std::uint32_t reqType) const {
    const Endpoint* endpoint = RequestCatalogue::find(reqType);
    return endpoint && endpoint->writes;
}

// Passes the end of a write on to WritesOnTheirWay, for failures as well as successes. Requests
// that only read, or that have no row, are left to their delegates.
void CVNetworkManager::tellOutcome(const NetworkHeader& header, bool accepted) {
    const Endpoint* row = RequestCatalogue::find(header.reqType());
    if (!row || !row->writes)
        return;
    // Told now to the user who was there when it came, else at their next sign-in
    const auto* sentFor = std::any_cast<SentFor>(&header.requestData());
    // The user stays empty unless keepForItsUser set left. So a reply that came while its user was
    // still signed in, or one that carries no mark, is told without naming a user.
    WritesOnTheirWay::shared().tell(
        {.title = row->writes,
         .message = toldOutcome(*row, header, accepted),
         .user = sentFor && sentFor->left ? sentFor->userId : std::string()});
}

std::string CVNetworkManager::pathOf(ReqType type) {
    return RequestCatalogue::row(type).path;
}

// Path and type come in separately so that a method can use another path under an existing type.
// Service, sign-in rule and request name are still those of the type's row, whatever the path.
CVNetworkManager::Header CVNetworkManager::postTo(const std::string& path, ReqType type,
                                                  const PostDatas& params, NetworkProtocol* delg) {
    auto header = addPostOperation(path, type, params, delg);
    // The header exists only after the send, so the name is set here. A refused request already
    // has the same name from refuse.
    if (header)
        header->setReqName(RequestCatalogue::row(type).tag);
    return header;
}

// The usual way out for an endpoint method: the row of the type supplies the path.
CVNetworkManager::Header CVNetworkManager::post(ReqType type, const PostDatas& params,
                                                NetworkProtocol* delg) {
    return postTo(pathOf(type), type, params, delg);
}

// Takes the parameters by value because uploadFile removes the file from the form it is given.
// Callers can therefore pass the form of a const Params. No request name is set on this way.
CVNetworkManager::Header CVNetworkManager::upload(ReqType type, PostDatas params,
                                                  NetworkProtocol* delg) {
    return uploadFile(pathOf(type), type, params, delg);
}

// Endpoints

CVNetworkManager::Header CVNetworkManager::getAllMenu(NetworkProtocol* delg) {
    return post(ReqType::AllMenu, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getBulletinTypeListByType(const std::string& type,
                                                                     const std::string& tagColor,
                                                                     NetworkProtocol* delg) {
    // Just the path changes for "isXQ". The request type stays the same, so a delegate sees both
    // kinds of reply under BulletinTypeList.
    const std::string path =
        tagColor == "isXQ" ? "/bulletin/xq/type/list" : pathOf(ReqType::BulletinTypeList);
    return postTo(path, ReqType::BulletinTypeList, Params().add("type", type).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getBulletinListByType(const std::string& type,
                                                                 const std::string& bulletinTypeId,
                                                                 NetworkProtocol* delg) {
    Params params;
    // One of the two values is enough, and then both keys are sent, the other one empty. With both
    // empty the request still goes out, without either key.
    if (!type.empty() || !bulletinTypeId.empty())
        params.add("type", type).add("bulletinTypeId", bulletinTypeId);
    else
        platform::Log::debug("类型和ID为空！！");
    return post(ReqType::BulletinList, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getBulletinDetailById(const std::string& bulletinId,
                                                                 const std::string& type,
                                                                 NetworkProtocol* delg) {
    Params params;
    // Same rule as in getBulletinListByType: both keys or neither, and the request is sent in any
    // case.
    if (!bulletinId.empty() || !type.empty())
        params.add("type", type).add("bulletinId", bulletinId);
    else
        platform::Log::debug("类型和ID为空！！");
    return post(ReqType::BulletinDetail, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getYellowPageList(NetworkProtocol* delg) {
    auto header = post(ReqType::YellowBook, {}, delg);
    // Replaces the name that postTo took from the row. getYellowBook uses the same request type,
    // so the name is what sets the full list apart from the list of one department.
    if (header)
        header->setReqName("getYellowPageList");
    return header;
}

CVNetworkManager::Header CVNetworkManager::getYellowBook(const std::string& departmentId,
                                                         NetworkProtocol* delg) {
    return post(ReqType::YellowBook, Params().add("departmentId", departmentId).datas(), delg);
}

// Either value is enough for both keys to be sent. With both empty the form has neither, and the
// request still goes out for the service to answer.
CVNetworkManager::Header CVNetworkManager::login(const std::string& account, const std::string& pwd,
                                                 NetworkProtocol* delg) {
    Params params;
    if (!account.empty() || !pwd.empty())
        params.add("account", account).add("passwd", pwd);
    else
        platform::Log::debug("用户名密码为空！！");
    return post(ReqType::Login, params.datas(), delg);
}

// The account comes from the settings at the time of the call, so call this while the user is
// still stored there; afterwards the form holds the cookiesID alone.
CVNetworkManager::Header CVNetworkManager::logout(const std::string& cookiesID,
                                                  NetworkProtocol* delg) {
    Params params;
    if (const auto user = gSetting().loginUser())
        params.add("account", user->account());
    params.add("cookiesID", cookiesID);
    return post(ReqType::Logout, params.datas(), delg);
}

// Kept in a named object because the same form is first logged and then sent.
CVNetworkManager::Header CVNetworkManager::auth(const std::string& udID, NetworkProtocol* delg) {
    const Params params = Params().add("udID", udID);
    platform::Log::debug("auth form " + formText(params.datas()));
    return post(ReqType::Auth, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getBuildingList(NetworkProtocol* delg) {
    return post(ReqType::BuildingList, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getCampuslist(NetworkProtocol* delg) {
    return post(ReqType::CampusList, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getCardInfo(NetworkProtocol* delg) {
    return post(ReqType::CardInfo, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getAuthCode(const std::string& userName,
                                                       NetworkProtocol* delg) {
    return post(ReqType::AuthCode, Params().add("userName", userName).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::searchAddressBook(const std::string& searchStr,
                                                             NetworkProtocol* delg) {
    return post(ReqType::AddressBookSearch, Params().add("searchStr", searchStr).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::findPassWord(const std::string& userName,
                                                        const std::string& authCode,
                                                        const std::string& newPwd,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("userName", userName).add("authCode", authCode).add("newPwd", newPwd);
    return post(ReqType::FindPassword, params.datas(), delg);
}

// The keys differ from the parameter names: userPwd goes out as oldpasswd, newUserPwd as
// newpasswd. Both are strings, so swapped arguments would compile and send the passwords the wrong
// way round.
CVNetworkManager::Header CVNetworkManager::resetPassword(const std::string& userId,
                                                         const std::string& userPwd,
                                                         const std::string& newUserPwd,
                                                         const std::string& accounnt,
                                                         NetworkProtocol* delg) {
    const Params params = Params()
                              .add("userId", userId)
                              .add("oldpasswd", userPwd)
                              .add("newpasswd", newUserPwd)
                              .add("account", accounnt);
    return post(ReqType::ResetPassword, params.datas(), delg);
}

// The key is userID, not the userId that sendPost sets for the main service. Keys are
// case-sensitive, so the caller's value is not overwritten by the common field.
CVNetworkManager::Header CVNetworkManager::feedBack(const std::string& userID,
                                                    const std::string& content,
                                                    NetworkProtocol* delg) {
    return post(ReqType::FeedBack, Params().add("userID", userID).add("content", content).datas(),
                delg);
}

// As in feedBack, the key userID does not collide with the common userId.
CVNetworkManager::Header CVNetworkManager::updateTel(const std::string& userID,
                                                     NetworkProtocol* delg) {
    return post(ReqType::UpdateTel, Params().add("userID", userID).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::moreMeetingDate(const std::string& more,
                                                           const std::string& meetingIdArr,
                                                           const std::string& type,
                                                           NetworkProtocol* delg) {
    // "history" switches to another path but keeps the MoreMeetings type, so the reply arrives
    // under the same type as the current meetings.
    const std::string path =
        type == "history" ? "/meetingschedule/newList/old2" : pathOf(ReqType::MoreMeetings);
    Params params;
    // An empty more drops the meeting ids as well, even if they are given.
    if (!more.empty())
        params.add("more", more).add("searchStr", meetingIdArr);
    return postTo(path, ReqType::MoreMeetings, params.datas(), delg);
}

// The first argument is ignored. This overload asks for FirstMeetings, while the one with meeting
// ids asks for Meetings, so the number of arguments picks the request.
CVNetworkManager::Header CVNetworkManager::meetingDate(const std::string&, NetworkProtocol* delg) {
    return post(ReqType::FirstMeetings, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::meetingDate(const std::string& more,
                                                       const std::string& meetingIdArr,
                                                       NetworkProtocol* delg) {
    Params params;
    // more decides for both keys: without it the request goes out with no parameters, whatever
    // meetingIdArr holds.
    if (!more.empty())
        params.add("more", more).add("searchStr", meetingIdArr);
    return post(ReqType::Meetings, params.datas(), delg);
}

// userName is filled with the account of the signed-in user, and the key is missing when there is
// none.
CVNetworkManager::Header CVNetworkManager::oneCardData(const std::string& inputObject,
                                                       NetworkProtocol* delg) {
    Params params;
    if (const auto user = gSetting().loginUser())
        params.add("userName", user->account());
    params.add("inputObject", inputObject);
    return post(ReqType::OneCardData, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getCampusData(const std::string&,
                                                         NetworkProtocol* delg) {
    return post(ReqType::CampusData, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getBusTimeData(NetworkProtocol* delg) {
    return post(ReqType::BusTime, {}, delg);
}

// The entry year is sent if it has exactly four characters, so "2015" goes along while "15" or an
// empty text is silently left out. The test counts characters and does not look for digits, so
// four Chinese characters pass as well.
CVNetworkManager::Header CVNetworkManager::doRegister(const std::string& account,
                                                      const std::string& pwd,
                                                      const std::string& name,
                                                      const std::string& inYear,
                                                      NetworkProtocol* delg) {
    Params params;
    params.add("account", account).add("passwd", pwd).add("name", name);
    if (characterCount(inYear) == 4)
        params.add("inYear", inYear);
    return post(ReqType::Register, params.datas(), delg);
}

// If the row belongs to the main service, sendPost replaces this userId with that of the signed-in
// user, or with "1". The same holds for the other methods here that send a userId, except
// getUserInfo.
CVNetworkManager::Header CVNetworkManager::profile(const std::string& userId,
                                                   NetworkProtocol* delg) {
    return post(ReqType::Profile, Params().add("userId", userId).datas(), delg);
}

// Changes one field per call: the caller names the field itself through parameterKey. It is added
// last, so a key of "userId" would replace the id before it.
CVNetworkManager::Header CVNetworkManager::editProfile(const std::string& userId,
                                                       const std::string& parameterKey,
                                                       const std::string& parameterValue,
                                                       NetworkProtocol* delg) {
    const Params params = Params().add("userId", userId).add(parameterKey, parameterValue);
    return post(ReqType::EditProfile, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getFaculty(const std::string& userId,
                                                      NetworkProtocol* delg) {
    return post(ReqType::Faculty, Params().add("userId", userId).datas(), delg);
}

// The major argument travels under the key facultyId, here and in addClass.
CVNetworkManager::Header CVNetworkManager::getClass(const std::string& inYear,
                                                    const std::string& major,
                                                    NetworkProtocol* delg) {
    return post(ReqType::ClassList, Params().add("inYear", inYear).add("facultyId", major).datas(),
                delg);
}

CVNetworkManager::Header
CVNetworkManager::addClass(const std::string& inYear, const std::string& major,
                           const std::string& createrName, const std::string& createrId,
                           const std::string& className, NetworkProtocol* delg) {
    const Params params = Params()
                              .add("inYear", inYear)
                              .add("facultyId", major)
                              .add("createrName", createrName)
                              .add("createrId", createrId)
                              .add("name", className);
    return post(ReqType::AddClass, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getProvince(const std::string& userId,
                                                       NetworkProtocol* delg) {
    return post(ReqType::Province, Params().add("userId", userId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getCity(const std::string& userId,
                                                   const std::string& areaId,
                                                   NetworkProtocol* delg) {
    return post(ReqType::City, Params().add("userId", userId).add("areaId", areaId).datas(), delg);
}

namespace {
// Shared by refresh and load-more so that both send the same six keys. They are added even when
// empty, unlike values that go through addIfSet.
Params newsParams(const std::string& bulletinTypeId, const std::string& name,
                  const std::string& more, const std::string& pointId, const std::string& tagColor,
                  const std::string& type) {
    Params params;
    params.add("bulletinTypeId", bulletinTypeId)
        .add("name", name)
        .add("more", more)
        .add("pointId", pointId)
        .add("tagColor", tagColor)
        .add("type", type);
    return params;
}

// Refresh and load-more share one path for "isXQ"; otherwise each type has the path of its own
// row.
std::string newsPath(ReqType type, const std::string& tagColor) {
    return tagColor == "isXQ" ? "/bulletin/xq/list/xq" : RequestCatalogue::row(type).path;
}
} // namespace

// Asks for the news of one type under NewsRefresh, so a delegate can tell the reply from that of
// getNewsMore.
CVNetworkManager::Header
CVNetworkManager::getNewsRefresh(const std::string& bulletinTypeId, const std::string& name,
                                 const std::string& more, const std::string& pointId,
                                 const std::string& tagColor, const std::string& type,
                                 NetworkProtocol* delg) {
    Params params = newsParams(bulletinTypeId, name, more, pointId, tagColor, type);
    // For these two names under "isXQ" the type key is taken out again. All other combinations
    // send it, and getNewsMore sends it for these names too.
    if (tagColor == "isXQ" && (name == "名人名家" || name == "领导关怀"))
        params.remove("type");
    return postTo(newsPath(ReqType::NewsRefresh, tagColor), ReqType::NewsRefresh, params.datas(),
                  delg);
}

CVNetworkManager::Header
CVNetworkManager::getNewsMore(const std::string& bulletinTypeId, const std::string& name,
                              const std::string& more, const std::string& pointId,
                              const std::string& tagColor, const std::string& type,
                              NetworkProtocol* delg) {
    return postTo(newsPath(ReqType::NewsMore, tagColor), ReqType::NewsMore,
                  newsParams(bulletinTypeId, name, more, pointId, tagColor, type).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getDutyData(const std::string& jszgh,
                                                       const std::string& time,
                                                       NetworkProtocol* delg) {
    return post(ReqType::Duty, Params().add("jszgh", jszgh).add("time", time).datas(), delg);
}

// The argument is ignored and the form is empty, so each caller gets the same request.
// getTeachWeek, share, getAlumnus and alumnusList treat their first argument the same way.
CVNetworkManager::Header CVNetworkManager::getEmptyRoom(const std::string&, NetworkProtocol* delg) {
    return post(ReqType::EmptyRoom, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getRoomDetial(const std::string& yearMonthDay,
                                                         const std::string& ids,
                                                         const std::string& buildingName,
                                                         NetworkProtocol* delg) {
    const Params params = Params()
                              .add("yearMonthDay", yearMonthDay)
                              .add("ids", ids)
                              .add("teachBuildingName", buildingName);
    return post(ReqType::RoomDetail, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getSchoolYearDate(const std::string& studentId,
                                                             NetworkProtocol* delg) {
    return post(ReqType::SchoolYear, Params().add("studentId", studentId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getScoreDate(const std::string& studentId,
                                                        const std::string& year,
                                                        const std::string& schoolTerm,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("studentId", studentId).add("year", year).add("schoolTerm", schoolTerm);
    return post(ReqType::Score, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getRemind(const std::string& userId,
                                                     NetworkProtocol* delg) {
    return post(ReqType::Remind, Params().add("userId", userId).datas(), delg);
}

// Settings passed as empty texts are left out, so a caller can change one without naming the
// others. Switching something off therefore needs a real value such as "0", not an empty one.
CVNetworkManager::Header CVNetworkManager::getUpdateRemind(const std::string& userId,
                                                           const std::string& notification,
                                                           const std::string& voice,
                                                           const std::string& vibration,
                                                           NetworkProtocol* delg) {
    const Params params = Params()
                              .add("userId", userId)
                              .addIfSet("notification", notification)
                              .addIfSet("voice", voice)
                              .addIfSet("vibration", vibration);
    return post(ReqType::UpdateRemind, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getprivacy(const std::string& userId,
                                                      NetworkProtocol* delg) {
    return post(ReqType::Privacy, Params().add("userId", userId).datas(), delg);
}

// Works like getUpdateRemind: just the settings that are not empty are sent. The friends argument
// goes out under the key friend.
CVNetworkManager::Header
CVNetworkManager::getUpdatePrivacy(const std::string& userId, const std::string& validation,
                                   const std::string& friends, const std::string& classStudent,
                                   const std::string& alumnus, NetworkProtocol* delg) {
    const Params params = Params()
                              .add("userId", userId)
                              .addIfSet("validation", validation)
                              .addIfSet("friend", friends)
                              .addIfSet("classStudent", classStudent)
                              .addIfSet("alumnus", alumnus);
    return post(ReqType::UpdatePrivacy, params.datas(), delg);
}

// The date travels as ym and is left out when empty; typeId is sent in any case.
CVNetworkManager::Header CVNetworkManager::getSchoolDay(const std::string& typeId,
                                                        const std::string& date,
                                                        NetworkProtocol* delg) {
    return post(ReqType::SchoolDay, Params().add("typeId", typeId).addIfSet("ym", date).datas(),
                delg);
}

CVNetworkManager::Header CVNetworkManager::getSchoolDayMore(long page, NetworkProtocol* delg) {
    return post(ReqType::SchoolDayMore, Params().add("page", std::to_string(page)).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getTeachWeek(const std::string&, NetworkProtocol* delg) {
    return post(ReqType::TeachWeek, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::getClassTable(const std::string& studentNum,
                                                         const std::string& time,
                                                         const std::string& week,
                                                         NetworkProtocol* delg) {
    const Params params =
        Params().add("studentNum", studentNum).add("time", time).add("teachWeek", week);
    return post(ReqType::ClassTable, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::share(const std::string&, NetworkProtocol* delg) {
    return post(ReqType::Share, {}, delg);
}

// isMore is not sent. The exact text "loadMore" picks another request type, so a delegate can tell
// a further page from a first one; any other text asks for the first kind.
CVNetworkManager::Header CVNetworkManager::getClubList(const std::string& userId,
                                                       const std::string& pageIndex,
                                                       const std::string& pageSize,
                                                       const std::string& isMore,
                                                       NetworkProtocol* delg) {
    const Params params =
        Params().add("userId", userId).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post(isMore == "loadMore" ? ReqType::ClubListMore : ReqType::ClubList, params.datas(),
                delg);
}

CVNetworkManager::Header CVNetworkManager::getMyClubList(const std::string& userId,
                                                         NetworkProtocol* delg) {
    return post(ReqType::MyClubList, Params().add("userId", userId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::attentionClub(const std::string& userId,
                                                         const std::string& fid,
                                                         NetworkProtocol* delg) {
    return post(ReqType::AttentionClub, Params().add("userId", userId).add("fid", fid).datas(),
                delg);
}

// The type argument chooses between the two request types and is not sent; "loadMore" is the one
// value that matters.
CVNetworkManager::Header
CVNetworkManager::getPostList(const std::string& sort, const std::string& fid,
                              const std::string& pageIndex, const std::string& pageSize,
                              const std::string& type, NetworkProtocol* delg) {
    const Params params = Params()
                              .add("sort", sort)
                              .add("fid", fid)
                              .add("pageIndex", pageIndex)
                              .add("pageSize", pageSize);
    return post(type == "loadMore" ? ReqType::PostListMore : ReqType::PostList, params.datas(),
                delg);
}

CVNetworkManager::Header CVNetworkManager::getPostDetial(const std::string& tid,
                                                         NetworkProtocol* delg) {
    return post(ReqType::PostDetail, Params().add("tid", tid).datas(), delg);
}

// Same choice as in getClubList: "loadMore" changes the request type, while the paging values go
// along in either case.
CVNetworkManager::Header CVNetworkManager::getPostComment(const std::string& tid,
                                                          const std::string& pageIndex,
                                                          const std::string& pageSize,
                                                          const std::string& isMore,
                                                          NetworkProtocol* delg) {
    const Params params =
        Params().add("tid", tid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post(isMore == "loadMore" ? ReqType::PostCommentMore : ReqType::PostComment,
                params.datas(), delg);
}

// Sent through upload, so a file becomes a raw form field and everything else ends up in the
// uploadParam JSON. havePic goes out as given and is not derived from file, so the caller has to
// keep the two in agreement.
CVNetworkManager::Header
CVNetworkManager::addNewPost(const std::string& fid, const std::string& author,
                             const std::string& authorid, const std::string& subject,
                             const std::string& content, const std::optional<std::string>& file,
                             const std::string& havePic, NetworkProtocol* delg) {
    Params params;
    params.add("fid", fid)
        .add("author", author)
        .add("authorid", authorid)
        .add("subject", subject)
        .add("content", content)
        .add("atmsg", "0")
        .add("authoraddress", "0")
        .add("authormobile", "0")
        .add("havePic", havePic)
        .addFile(file);
    return upload(ReqType::AddNewPost, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::oneCardLogin(const std::string& account,
                                                        const std::string& passwd,
                                                        const std::string& signType,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("account", account).add("password", passwd).add("signType", signType);
    return post(ReqType::CardLogin, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::oneCardCheckToken(const std::string& token,
                                                             NetworkProtocol* delg) {
    return post(ReqType::CardCheckToken, Params().add("iPlanetDirectoryPro", token).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::getAlumnus(const std::string&,
                                                      NetworkProtocol* delegate) {
    return post(ReqType::Alumnus, {}, delegate);
}

CVNetworkManager::Header CVNetworkManager::getHeaderPic(const std::string& userId,
                                                        NetworkProtocol* delg) {
    return post(ReqType::HeaderPic, Params().add("userId", userId).datas(), delg);
}

// The parameter names and keys cross over here: uid is sent as userId and account as userName.
CVNetworkManager::Header CVNetworkManager::synchUserInfo(const std::string& pic,
                                                         const std::string& uid,
                                                         const std::string& account,
                                                         const std::string& name,
                                                         NetworkProtocol* delg) {
    const Params params =
        Params().add("pic", pic).add("userId", uid).add("userName", account).add("name", name);
    return post(ReqType::SynchUserInfo, params.datas(), delg);
}

// Serves both a comment on a post and a reply to a comment, with ppid telling them apart. A reply
// adds the ppid key and goes out under its own request type, and so with the path and rules of
// another row.
CVNetworkManager::Header CVNetworkManager::addPostComment(
    const std::string& tid, const std::string& fid, const std::string& ppid,
    const std::string& author, const std::string& authorid, const std::string& content,
    const std::optional<std::string>& file, const std::string& havePic, NetworkProtocol* delg) {
    Params params;
    // Worked out once, so that the ppid key and the request type cannot disagree.
    const bool isReply = !PXUtil::isEmptyString(ppid);
    if (isReply)
        params.add("ppid", ppid);
    params.add("tid", tid)
        .add("fid", fid)
        .add("author", author)
        .add("authorid", authorid)
        .add("message", content)
        .add("havePic", havePic)
        .addFile(file);
    return upload(isReply ? ReqType::AddPostCommentReply : ReqType::AddPostComment, params.datas(),
                  delg);
}

// ppid names the comment whose replies are wanted, the same key addPostComment sends. "loadMore"
// again changes just the request type.
CVNetworkManager::Header CVNetworkManager::getPostCommentReply(const std::string& ppid,
                                                               const std::string& pageIndex,
                                                               const std::string& pageSize,
                                                               const std::string& more,
                                                               NetworkProtocol* delg) {
    const Params params =
        Params().add("ppid", ppid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post(more == "loadMore" ? ReqType::PostCommentReplyMore : ReqType::PostCommentReply,
                params.datas(), delg);
}

// Either value can be left empty and is then not sent, so the search runs by name, by number or by
// both.
CVNetworkManager::Header CVNetworkManager::findClassMateByName(const std::string& uname,
                                                               const std::string& mobile,
                                                               NetworkProtocol* delg) {
    return post(ReqType::ClassmateByName,
                Params().addIfSet("uname", uname).addIfSet("mobile", mobile).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::findClassMateByClassId(const std::string& classId,
                                                                  NetworkProtocol* delg) {
    return post(ReqType::ClassmateByClassId, Params().addIfSet("id", classId).datas(), delg);
}

// The one main-service request whose userId sendPost leaves alone, so another user's profile can
// be asked for. With an empty userId the key is missing altogether, since no default is put in for
// this type.
CVNetworkManager::Header CVNetworkManager::getUserInfo(const std::string& userId,
                                                       NetworkProtocol* delg) {
    return post(ReqType::UserInfo, Params().addIfSet("userId", userId).datas(), delg);
}

// The uid is sent when somebody is signed in, even if it is empty. The rejectReason key is missing
// when there is no reason.
CVNetworkManager::Header CVNetworkManager::addNewClassMate(const std::string& friendId,
                                                           const std::string& rejectReason,
                                                           const std::string& uid,
                                                           NetworkProtocol* delg) {
    Params params;
    params.addIfSet("friendId", friendId).addIfSet("rejectReason", rejectReason);
    if (gSetting().loginUser())
        params.add("userId", uid);
    return post(ReqType::AddNewClassmate, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusList(const std::string&, NetworkProtocol* delg) {
    return post(ReqType::AlumnusList, {}, delg);
}

// The third argument is ignored. joinType and targetId are each left out when empty.
CVNetworkManager::Header CVNetworkManager::joinAlumuns(const std::string& joinType,
                                                       const std::string& targetId,
                                                       const std::string&, NetworkProtocol* delg) {
    return post(ReqType::JoinAlumnus,
                Params().addIfSet("joinType", joinType).addIfSet("targetId", targetId).datas(),
                delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusDetial(const std::string& alumniId,
                                                         NetworkProtocol* delg) {
    return post(ReqType::AlumnusDetail, Params().addIfSet("alumniId", alumniId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusMeberList(const std::string& alumniId,
                                                            NetworkProtocol* delg) {
    return post(ReqType::AlumnusMemberList, Params().addIfSet("alumniId", alumniId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusGroupList(const std::string& facultyId,
                                                            const std::string& cyear,
                                                            NetworkProtocol* delg) {
    return post(ReqType::AlumnusGroupList,
                Params().addIfSet("facultyId", facultyId).addIfSet("cyear", cyear).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusGroupMeberList(const std::string& groupId,
                                                                 NetworkProtocol* delg) {
    return post(ReqType::AlumnusGroupMemberList, Params().addIfSet("id", groupId).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::deleteComment(const std::string& tid,
                                                         const std::string& fid,
                                                         const std::string& pid,
                                                         const std::string& authorid,
                                                         NetworkProtocol* delg) {
    const Params params =
        Params().add("tid", tid).add("fid", fid).add("pid", pid).add("authorid", authorid);
    return post(ReqType::DeleteComment, params.datas(), delg);
}

// The page is a text, so "0" counts as set and is sent; only an empty text leaves the key out.
CVNetworkManager::Header CVNetworkManager::getVideo(const std::string& page,
                                                    NetworkProtocol* delg) {
    return post(ReqType::Video, Params().addIfSet("page", page).datas(), delg);
}

// The area argument is sent under the key department.
CVNetworkManager::Header CVNetworkManager::onDuty(const std::string& watchDate,
                                                  const std::string& area, NetworkProtocol* delg) {
    return post(ReqType::OnDuty,
                Params().add("watchDate", watchDate).add("department", area).datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::checkingAds(NetworkProtocol* delg) {
    return post(ReqType::CheckingAds, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::patyImages(NetworkProtocol* delg) {
    return post(ReqType::PatyImages, {}, delg);
}

CVNetworkManager::Header CVNetworkManager::patyTypes(NetworkProtocol* delg) {
    return post(ReqType::PatyTypes, {}, delg);
}

// The caller's record is passed on whole, without going through Params. Unless the row belongs to
// the card service, the form is turned into JSON, so values that hold bytes would not arrive.
CVNetworkManager::Header CVNetworkManager::postCrashInfo(const PostDatas& crashRecord,
                                                         NetworkProtocol* delg) {
    return post(ReqType::CrashInfo, crashRecord, delg);
}

CVNetworkManager::Header
CVNetworkManager::payOrderByUid(const std::string& uid, const std::string& amount,
                                const std::string& anonymous, const std::string& userName,
                                const std::string& classes, const std::string& mobile,
                                NetworkProtocol* delg) {
    Params params;
    params.add("totalFee", amount).add("isAnonymous", anonymous);
    // The donor's details go along only for exactly "0"; any other text sends the amount and the
    // flag without them. An empty uid becomes "1", the same value sendPost uses for nobody signed
    // in. The key is user_id here, so the common userId does not replace it.
    if (anonymous == "0") {
        params.add("user_id", uid.empty() ? "1" : uid)
            .add("name", userName)
            .add("mobile", mobile)
            .add("class_grade", classes);
    }
    return post(ReqType::PayOrder, params.datas(), delg);
}

CVNetworkManager::Header CVNetworkManager::myOrderListByUid(const std::string& uid,
                                                            const std::string& pageIndex,
                                                            const std::string& pageSize,
                                                            NetworkProtocol* delg) {
    const Params params =
        Params().add("userId", uid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post(ReqType::MyOrderList, params.datas(), delg);
}

// The dId argument is sent under the key donorId.
CVNetworkManager::Header CVNetworkManager::deleteWait(const std::string& userId,
                                                      const std::string& dId,
                                                      NetworkProtocol* delg) {
    return post(ReqType::DeleteWait, Params().add("userId", userId).add("donorId", dId).datas(),
                delg);
}

CVNetworkManager::Header CVNetworkManager::groupMember(const std::string& briskUserId,
                                                       NetworkProtocol* delg) {
    return post(ReqType::GroupMember, Params().add("briskUserId", briskUserId).datas(), delg);
}

// Builds the manager at first use and returns the same one from then on. Service addresses, device
// id and version are read at that moment, so later changes in the configuration have no effect on
// a manager that already exists.
CVNetworkManager& gNetworkManager() {
    auto& manager = globalManager();
    if (!manager) {
        const auto& settings = platform::Configuration::shared();
        manager = std::make_unique<CVNetworkManager>(
            ServiceBases{settings.mainServiceBase(), settings.forumServiceBase(),
                         settings.cardServiceBase()},
            platform::Device::current().identifier(), platform::Bundle::mainBundle().version());
    }
    return *manager;
}

// Takes ownership and destroys the manager that was there, so references obtained from
// gNetworkManager before this call must not be used afterwards. Passing null empties the slot, and
// the next gNetworkManager call builds a fresh manager from the configuration.
void setGNetworkManager(std::unique_ptr<CVNetworkManager> manager) {
    globalManager() = std::move(manager);
}
