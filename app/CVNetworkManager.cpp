/*
 * Builds the requests to the app's services. An endpoint method gathers its parameters and hands
 * them with a path and a numeric request type to post or upload. The type drives the routing:
 * addPostOperation picks the forum, card or main base from it, adds the common fields for the main
 * service and wraps the parameters as JSON unless the type belongs to the card service. URL and
 * form then go to NetworkManager, and post tags the header that comes back. One manager, held by
 * globalManager, serves the process.
 */
#include "app/CVNetworkManager.h"

#include "PXLibrary/PXUtil.h"
#include "app/GlobalSetting.h"
#include "app/ReplyParser.h"

#include "platform/Bundle.h"
#include "platform/Configuration.h"
#include "platform/Device.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <string_view>
#include <utility>

namespace {

constexpr std::uint32_t kForumFirst = 148;
// Bit n stands for request type 148 + n. Bits 0 to 9, 14 to 17, 29 and 30 are set, which gives the
// types 148 to 157, 162 to 165, 177 and 178. A new forum endpoint sent through post needs its bit
// here, or addPostOperation takes it to the main service.
constexpr std::uint32_t kForumMask = 0x6003C3FF;

// These two types differ from the others twice in addPostOperation: they go to the card base, and
// their parameters are sent as plain form fields instead of one JSON text.
bool isCardType(std::uint32_t reqType) {
    return reqType == 158 || reqType == 159;
}

// True for "https" too. Such a path is taken as a full address, with no service base put before
// it; the endpoint paths in this class start with "/" and so don't match.
bool startsWithHttp(const std::string& path) {
    return path.rfind("http", 0) == 0;
}

// Percent-escapes every byte that may not appear in a URL ("%" included); reserved characters
// such as "/", "?", "&" and "=" stay.
std::string escapeUrl(const std::string& address) {
    static constexpr std::string_view kKept = "-_.!~*'();/?:@&=+$,#";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(address.size());
    // The bytes are read as unsigned because isalnum must not get a negative value and the shift
    // below needs 0 to 255.
    for (const unsigned char c : address) {
        // isalnum follows the locale; the second test makes sure that bytes of multi-byte
        // characters are escaped in any locale.
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(c);
        } else if (kKept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // One hex digit for each half of the byte: 0xE4 gives 14 and 4, written "%E4".
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

// -1 marks a character that is no hex digit, which lets unescapeUrl tell it from the digit 0.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only a "%" with two hex digits after it is decoded: "a%20b" becomes "a b", while "100%" and
// "%zz" stay as they are. Decoding runs once, so "%2520" gives "%20".
std::string unescapeUrl(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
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
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : datas) {
        // Bytes have no place in JSON and are left out, so a file must travel as its own form
        // field, as uploadFile arranges.
        if (const auto* text = std::get_if<std::string>(&value))
            object[key] = *text;
    }
    // The replace handler puts U+FFFD for invalid UTF-8; the default handler would throw and the
    // request would not be made.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A readable form for the log, not for sending: nothing is escaped, and bytes appear only by their
// size, as in "file=<2048 bytes>".
std::string formText(const PostDatas& datas) {
    std::string out;
    for (const auto& [key, value] : datas) {
        if (!out.empty())
            out += '&';
        out += key + '=';
        if (const auto* text = std::get_if<std::string>(&value))
            out += *text;
        else
            out += "<" + std::to_string(std::get<PostBytes>(value).bytes.size()) + " bytes>";
    }
    return out;
}

// Counts the bytes that don't continue a UTF-8 sequence, which is one for each character: "2012"
// gives 4, and four Chinese characters of three bytes each also give 4.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text)
        count += (c & 0xC0) != 0x80;
    return count;
}

// The parameters of one endpoint, added in the order of its table row.
class Params final {
public:
    // A later value for the same key replaces the earlier one. An empty value is kept and sent as
    // ""; addIfSet is the form that leaves it out.
    Params& add(const std::string& key, const std::string& value) {
        m_datas[key] = value;
        return *this;
    }
    // For parameters where "not given" must differ from "given as empty": an empty value adds no
    // key at all.
    Params& addIfSet(const std::string& key, const std::string& value) {
        if (!value.empty())
            m_datas[key] = value;
        return *this;
    }
    // Without a file there is no "file" key. A file that is given but empty is still added, with
    // no bytes.
    Params& addFile(const std::optional<std::string>& file) {
        if (file)
            m_datas["file"] = PostBytes{*file};
        return *this;
    }
    Params& remove(const std::string& key) {
        m_datas.erase(key);
        return *this;
    }
    // Returns a reference into this object. In a call such as post(…, Params().add(…).datas(), …)
    // the temporary lives until the call has returned, and addPostOperation copies the values, so
    // nothing may keep the reference longer.
    const PostDatas& datas() const { return m_datas; }

private:
    PostDatas m_datas;
};

// The one place where the process-wide manager is kept. gNetworkManager fills it when empty and
// setGNetworkManager replaces it, so both must go through here.
std::unique_ptr<CVNetworkManager>& globalManager() {
    static std::unique_ptr<CVNetworkManager> manager;
    return manager;
}

} // namespace

CVNetworkManager::CVNetworkManager(ServiceBases bases, std::string deviceId, std::string appVersion)
    : m_bases(std::move(bases)), m_deviceId(std::move(deviceId)),
      m_appVersion(std::move(appVersion)) {}

bool CVNetworkManager::isForumType(std::uint32_t reqType) {
    // The upper limit keeps the shift at 30 or less, within the 32 bits of the mask; the lower one
    // keeps the subtraction from wrapping around.
    if (reqType < kForumFirst || reqType > kForumFirst + 30)
        return false;
    return (kForumMask >> (reqType - kForumFirst)) & 1U;
}

// For the uploads, whose base is chosen by the caller and not by the request type. A full address
// in path makes base unused.
std::string CVNetworkManager::address(const std::string& base, const std::string& path) const {
    return escapeUrl(startsWithHttp(path) ? path : base + path);
}

// Empty when nobody is logged in. addPostOperation turns that into "1", while uploadHeaderFile
// leaves the field out.
std::string CVNetworkManager::loginUserId() const {
    const auto user = gSetting().loginUser();
    return user ? user->userId() : std::string();
}

// Works on a copy, so the caller's parameters stay as they were. With path "/app/menu/index" and
// type 100, the URL is the main base plus the path, and the form has the single field requestBody
// with deviceId, appVersion and userId as JSON.
CVNetworkManager::Header CVNetworkManager::addPostOperation(const std::string& path,
                                                            std::uint32_t reqType,
                                                            const PostDatas& postDatas,
                                                            NetworkProtocol* delegate) {
    PostDatas datas = postDatas;
    std::string url = path;
    // A full address skips both the choice of a base and the common fields. Its parameters are
    // still wrapped as JSON unless the type is a card type.
    if (!startsWithHttp(path)) {
        if (isForumType(reqType)) {
            url = m_bases.forum + path;
        } else if (isCardType(reqType)) {
            url = m_bases.card + path;
        } else {
            url = m_bases.main + path;
            // The common fields are set after the caller's parameters and replace any of the same
            // name.
            datas["deviceId"] = m_deviceId;
            datas["appVersion"] = m_appVersion;
            // Type 168 is getUserInfo, which names the user it asks about; without this exception
            // the login user's id would replace that one. For the other main-service types a
            // "userId" from the caller is replaced here.
            if (reqType != 168) {
                const std::string userId = loginUserId();
                datas["userId"] = userId.empty() ? "1" : userId;
            }
        }
    }
    // datas is moved away for card types and must not be read after this step.
    PostDatas form;
    if (isCardType(reqType))
        form = std::move(datas);
    else
        form["requestBody"] = jsonText(datas);
    // Escaping comes last, over base and path together. It also turns "%" into "%25", so a path
    // given here must not be escaped already; addGetOperation differs in this.
    url = escapeUrl(url);
    platform::Log::debug(url + " " + formText(form));
    return NetworkManager::addPostOperation(url, reqType, form, delegate);
}

// A relative path goes to the main service whatever the request type is: the forum and card bases
// are used for posts only. No appVersion or userId is added.
CVNetworkManager::Header CVNetworkManager::addGetOperation(const std::string& path,
                                                           std::uint32_t reqType,
                                                           NetworkProtocol* delegate) {
    // Decoding first lets the caller pass a plain or an escaped path: "a b" and "a%20b" both end
    // as "a%20b", where escaping alone would make "a%2520b" of the second.
    std::string url = unescapeUrl(startsWithHttp(path) ? path : m_bases.main + path);
    // The device id joins a query that is already there: "/x" becomes "/x?deviceid=…", and
    // "/x?a=1" becomes "/x?a=1&deviceid=…".
    url += url.find('?') == std::string::npos ? "?" : "&";
    url = escapeUrl(url + "deviceid=" + m_deviceId);
    platform::Log::debug(url);
    return NetworkManager::addGetOperation(url, reqType, delegate);
}

// Takes the file out of the caller's postDatas, which is why the parameter isn't const; a caller
// that needs its map intact passes a copy, as upload does. A relative path goes to the forum
// service whatever reqType is, and no common fields are added.
CVNetworkManager::Header CVNetworkManager::uploadFile(const std::string& path,
                                                      std::uint32_t reqType, PostDatas& postDatas,
                                                      NetworkProtocol* delegate) {
    const std::string url = address(m_bases.forum, path);
    PostDatas form;
    // The file must leave postDatas before jsonText runs on the rest. extract moves the map node
    // over, so the bytes aren't copied; without a file the form holds only uploadParam.
    if (const auto file = postDatas.find("file"); file != postDatas.end()) {
        form.insert(postDatas.extract(file));
    }
    form["uploadParam"] = jsonText(postDatas);
    platform::Log::debug("ms:" + url);
    platform::Log::debug("md:" + formText(form));
    return NetworkManager::addPostOperation(url, reqType, form, delegate);
}

// Sends the fields as they are, not as JSON, and to the main service. deviceId and appVersion
// aren't added here, so a caller who needs them must pass them.
CVNetworkManager::Header CVNetworkManager::uploadHeaderFile(const std::string& path,
                                                            std::uint32_t reqType,
                                                            const PostDatas& postDatas,
                                                            NetworkProtocol* delegate) {
    const std::string url = address(m_bases.main, path);
    PostDatas form = postDatas;
    // The login user's id replaces a "userId" of the caller; with nobody logged in the caller's
    // own value, if there is one, stays.
    if (const std::string userId = loginUserId(); !userId.empty())
        form["userId"] = userId;
    platform::Log::debug("ms:" + url);
    platform::Log::debug("md:" + formText(form));
    return NetworkManager::addPostOperation(url, reqType, form, delegate);
}

// The verdict on a reply is left to ReplyParser, so rules about reply content belong there.
bool CVNetworkManager::filter(NetworkHeader& header) {
    return ReplyParser::filter(header);
}

// The common way out for the endpoints that carry no file. The tag is only set once the request
// has been added, as the header doesn't exist before.
CVNetworkManager::Header CVNetworkManager::post(const std::string& path, std::uint32_t reqType,
                                                const PostDatas& params, const std::string& tag,
                                                NetworkProtocol* delg) {
    auto header = addPostOperation(path, reqType, params, delg);
    // Without a header there is nothing to tag, and the caller gets the null back.
    if (header)
        header->setReqName(tag);
    return header;
}

// params is a copy on purpose: uploadFile takes the file out of the map it is given. No tag is set
// on this way, so the two upload endpoints are known by their request type.
CVNetworkManager::Header CVNetworkManager::upload(const std::string& path, std::uint32_t reqType,
                                                  PostDatas params, NetworkProtocol* delg) {
    return uploadFile(path, reqType, params, delg);
}

// Endpoints

CVNetworkManager::Header CVNetworkManager::getAllMenu(NetworkProtocol* delg) {
    return post("/app/menu/index", 100, {}, "getAllMenu", delg);
}

// Only tagColor "isXQ" leads to the other path. tagColor itself isn't sent, and type and tag are
// the same on both ways.
CVNetworkManager::Header CVNetworkManager::getBulletinTypeListByType(const std::string& type,
                                                                     const std::string& tagColor,
                                                                     NetworkProtocol* delg) {
    const char* path = tagColor == "isXQ" ? "/bulletin/xq/type/list" : "/bulletin/type/list";
    return post(path, 101, Params().add("type", type).datas(), "getBulletinTypeListByType", delg);
}

CVNetworkManager::Header CVNetworkManager::getBulletinListByType(const std::string& type,
                                                                 const std::string& bulletinTypeId,
                                                                 NetworkProtocol* delg) {
    Params params;
    // One of the two values is enough, and then both keys are sent, the missing one as "". When
    // both are empty the request still goes out, just without them.
    if (!type.empty() || !bulletinTypeId.empty())
        params.add("type", type).add("bulletinTypeId", bulletinTypeId);
    else
        platform::Log::debug("类型和ID为空！！");
    return post("/bulletin/list", 102, params.datas(), "getBulletinListByType", delg);
}

CVNetworkManager::Header CVNetworkManager::getBulletinDetailById(const std::string& bulletinId,
                                                                 const std::string& type,
                                                                 NetworkProtocol* delg) {
    Params params;
    // As in getBulletinListByType, one value is enough to send both keys, and with none the
    // request goes out bare.
    if (!bulletinId.empty() || !type.empty())
        params.add("type", type).add("bulletinId", bulletinId);
    else
        platform::Log::debug("类型和ID为空！！");
    return post("/bulletin/details", 103, params.datas(), "getBulletinDetailById", delg);
}

CVNetworkManager::Header CVNetworkManager::getYellowPageList(NetworkProtocol* delg) {
    return post("/sys/common/dep/page", 104, {}, "getYellowPageList", delg);
}

// Same path and request type as getYellowPageList; the departmentId and the tag "YellowBook" make
// the difference, so a receiver must look at the tag to tell the replies apart.
CVNetworkManager::Header CVNetworkManager::getYellowBook(const std::string& departmentId,
                                                         NetworkProtocol* delg) {
    return post("/sys/common/dep/page", 104, Params().add("departmentId", departmentId).datas(),
                "YellowBook", delg);
}

CVNetworkManager::Header CVNetworkManager::login(const std::string& account, const std::string& pwd,
                                                 NetworkProtocol* delg) {
    Params params;
    // The message is logged only when both are empty. With just one missing, both keys are sent,
    // and refusing such a login is left to the server.
    if (!account.empty() || !pwd.empty())
        params.add("account", account).add("passwd", pwd);
    else
        platform::Log::debug("用户名密码为空！！");
    return post("/ul/login/new2", 105, params.datas(), "login", delg);
}

// The account comes from the stored login user, so this must be called before that user is
// cleared; afterwards only cookiesID is sent.
CVNetworkManager::Header CVNetworkManager::logout(const std::string& cookiesID,
                                                  NetworkProtocol* delg) {
    Params params;
    if (const auto user = gSetting().loginUser())
        params.add("account", user->account());
    params.add("cookiesID", cookiesID);
    return post("/ul/logout/new", 106, params.datas(), "logout", delg);
}

CVNetworkManager::Header CVNetworkManager::auth(const std::string& udID, NetworkProtocol* delg) {
    const Params params = Params().add("udID", udID);
    platform::Log::debug("MD___:" + formText(params.datas()));
    return post("/user/auth", 107, params.datas(), "auth", delg);
}

CVNetworkManager::Header CVNetworkManager::getBuildingList(NetworkProtocol* delg) {
    return post("/study/bildings", 108, {}, "getBuildingList", delg);
}

CVNetworkManager::Header CVNetworkManager::getCampuslist(NetworkProtocol* delg) {
    return post("/info/campus", 109, {}, "getCampuslist", delg);
}

CVNetworkManager::Header CVNetworkManager::getCardInfo(NetworkProtocol* delg) {
    return post("/ykttevo/his", 110, {}, "getCardInfo", delg);
}

// The user is named by "userName" here, as in findPassWord, and not by an id, so it can be called
// with nobody logged in.
CVNetworkManager::Header CVNetworkManager::getAuthCode(const std::string& userName,
                                                       NetworkProtocol* delg) {
    return post("/app/common/forgetpwd/auth", 111, Params().add("userName", userName).datas(),
                "getAuthCode", delg);
}

CVNetworkManager::Header CVNetworkManager::searchAddressBook(const std::string& searchStr,
                                                             NetworkProtocol* delg) {
    return post("/info/address/book", 112, Params().add("searchStr", searchStr).datas(),
                "searchAddressBook", delg);
}

// Carries the code and the new password in one request; the checks on either are left to the
// server, since empty values are sent as they are.
CVNetworkManager::Header CVNetworkManager::findPassWord(const std::string& userName,
                                                        const std::string& authCode,
                                                        const std::string& newPwd,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("userName", userName).add("authCode", authCode).add("newPwd", newPwd);
    return post("/app/common/reset/pwd", 113, params.datas(), "findPassword", delg);
}

// The old and new passwords go out as "oldpasswd" and "newpasswd", unlike the "passwd" of login.
// The type is a main-service one, so the userId sent is the one addPostOperation puts in.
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
    return post("/user/update/passwd/new", 114, params.datas(), "resetPassword", delg);
}

// The key here is "userID" with a capital D. It is a key of its own beside the "userId" that
// addPostOperation adds, so both are sent.
CVNetworkManager::Header CVNetworkManager::feedBack(const std::string& userID,
                                                    const std::string& content,
                                                    NetworkProtocol* delg) {
    return post("/sys/common/app/suggest", 115,
                Params().add("userID", userID).add("content", content).datas(), "feedBack", delg);
}

// Sends the id under "userID", as feedBack does, and so next to the common "userId".
CVNetworkManager::Header CVNetworkManager::updateTel(const std::string& userID,
                                                     NetworkProtocol* delg) {
    return post("/user/update/info", 116, Params().add("userID", userID).datas(), "updateTel",
                delg);
}

// type only chooses between the past and the current list and isn't sent. The request type is 117
// either way, so the receiver can't tell from it which list came back.
CVNetworkManager::Header CVNetworkManager::moreMeetingDate(const std::string& more,
                                                           const std::string& meetingIdArr,
                                                           const std::string& type,
                                                           NetworkProtocol* delg) {
    const char* path =
        type == "history" ? "/meetingschedule/newList/old2" : "/meetingschedule/newList2";
    Params params;
    // more decides for both keys: when it is empty, meetingIdArr isn't sent even if it is set.
    if (!more.empty())
        params.add("more", more).add("searchStr", meetingIdArr);
    return post(path, 117, params.datas(), "moreMeeting", delg);
}

// The first argument isn't used. The request goes to the current list with no parameters of its
// own, under type 118.
CVNetworkManager::Header CVNetworkManager::meetingDate(const std::string&, NetworkProtocol* delg) {
    return post("/meetingschedule/newList2", 118, {}, "meeting_first", delg);
}

// Goes to the past list, unlike the two-argument form, and has type 119. An empty more leaves out
// both keys, as in moreMeetingDate.
CVNetworkManager::Header CVNetworkManager::meetingDate(const std::string& more,
                                                       const std::string& meetingIdArr,
                                                       NetworkProtocol* delg) {
    Params params;
    if (!more.empty())
        params.add("more", more).add("searchStr", meetingIdArr);
    return post("/meetingschedule/newList/old2", 119, params.datas(), "meeting", delg);
}

// Same path as getCardInfo under another type. Despite the name it goes to the main service: only
// the types 158 and 159 use the card base. userName is the login user's account and is missing
// when nobody is logged in.
CVNetworkManager::Header CVNetworkManager::oneCardData(const std::string& inputObject,
                                                       NetworkProtocol* delg) {
    Params params;
    if (const auto user = gSetting().loginUser())
        params.add("userName", user->account());
    params.add("inputObject", inputObject);
    return post("/ykttevo/his", 120, params.datas(), "OneCard", delg);
}

CVNetworkManager::Header CVNetworkManager::getCampusData(const std::string&,
                                                         NetworkProtocol* delg) {
    return post("/sys/common/dep/page/parent/list", 121, {}, "campas", delg);
}

CVNetworkManager::Header CVNetworkManager::getBusTimeData(NetworkProtocol* delg) {
    return post("/sys/common/schoolbus/list", 123, {}, "schoolBus", delg);
}

CVNetworkManager::Header CVNetworkManager::doRegister(const std::string& account,
                                                      const std::string& pwd,
                                                      const std::string& name,
                                                      const std::string& inYear,
                                                      NetworkProtocol* delg) {
    Params params;
    params.add("account", account).add("passwd", pwd).add("name", name);
    // Counts characters and not bytes. A year of any other length is left out without a message,
    // and the registration is sent without it.
    if (characterCount(inYear) == 4)
        params.add("inYear", inYear);
    return post("/user/register/new", 124, params.datas(), "register", delg);
}

// Shares its path with getUserInfo but has type 125, so addPostOperation puts the login user's id
// in. To ask about another user, getUserInfo with type 168 is the way.
CVNetworkManager::Header CVNetworkManager::profile(const std::string& userId,
                                                   NetworkProtocol* delg) {
    return post("/user/info/detail", 125, Params().add("userId", userId).datas(), "Profile", delg);
}

// Changes one field for each call; the caller gives the field's name as the server knows it, and
// it is sent unchecked as a JSON key.
CVNetworkManager::Header CVNetworkManager::editProfile(const std::string& userId,
                                                       const std::string& parameterKey,
                                                       const std::string& parameterValue,
                                                       NetworkProtocol* delg) {
    const Params params = Params().add("userId", userId).add(parameterKey, parameterValue);
    return post("/user/update/userinfo", 126, params.datas(), "updateProfile", delg);
}

CVNetworkManager::Header CVNetworkManager::getFaculty(const std::string& userId,
                                                      NetworkProtocol* delg) {
    return post("/faculty/list", 127, Params().add("userId", userId).datas(), "getFaculty", delg);
}

// major goes out as "facultyId", so it must hold the id of a faculty and not its title. addClass
// does the same.
CVNetworkManager::Header CVNetworkManager::getClass(const std::string& inYear,
                                                    const std::string& major,
                                                    NetworkProtocol* delg) {
    return post("/classInfo/list", 128,
                Params().add("inYear", inYear).add("facultyId", major).datas(), "getClass", delg);
}

CVNetworkManager::Header
CVNetworkManager::addClass(const std::string& inYear, const std::string& major,
                           const std::string& createrName, const std::string& createrId,
                           const std::string& className, NetworkProtocol* delg) {
    // className is sent under the plain key "name", beside "createrName" for the person who adds
    // the class.
    const Params params = Params()
                              .add("inYear", inYear)
                              .add("facultyId", major)
                              .add("createrName", createrName)
                              .add("createrId", createrId)
                              .add("name", className);
    return post("/classInfo/insert", 129, params.datas(), "addClass", delg);
}

CVNetworkManager::Header CVNetworkManager::getProvince(const std::string& userId,
                                                       NetworkProtocol* delg) {
    return post("/area/province", 130, Params().add("userId", userId).datas(), "getProvince", delg);
}

CVNetworkManager::Header CVNetworkManager::getCity(const std::string& userId,
                                                   const std::string& areaId,
                                                   NetworkProtocol* delg) {
    return post("/area/province/city", 131,
                Params().add("userId", userId).add("areaId", areaId).datas(), "getCity", delg);
}

namespace {
// Shared by getNewsRefresh and getNewsMore, so that the first page and the later ones ask with the
// same keys. Empty values are sent too.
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

// The same "isXQ" switch as in getBulletinTypeListByType. The other path is also that of
// getBulletinListByType, which uses type 102.
const char* newsPath(const std::string& tagColor) {
    return tagColor == "isXQ" ? "/bulletin/xq/list/xq" : "/bulletin/list";
}
} // namespace

CVNetworkManager::Header
CVNetworkManager::getNewsRefresh(const std::string& bulletinTypeId, const std::string& name,
                                 const std::string& more, const std::string& pointId,
                                 const std::string& tagColor, const std::string& type,
                                 NetworkProtocol* delg) {
    Params params = newsParams(bulletinTypeId, name, more, pointId, tagColor, type);
    // These two names are asked for without a type, and only on the "isXQ" path. The texts must
    // match exactly, byte for byte. getNewsMore makes no such exception.
    if (tagColor == "isXQ" && (name == "名人名家" || name == "领导关怀"))
        params.remove("type");
    return post(newsPath(tagColor), 132, params.datas(), "newsRefresh", delg);
}

// Has the same tag as getNewsRefresh, so only the request type, 133 against 132, tells a receiver
// whether to append the news or to replace them.
CVNetworkManager::Header
CVNetworkManager::getNewsMore(const std::string& bulletinTypeId, const std::string& name,
                              const std::string& more, const std::string& pointId,
                              const std::string& tagColor, const std::string& type,
                              NetworkProtocol* delg) {
    return post(newsPath(tagColor), 133,
                newsParams(bulletinTypeId, name, more, pointId, tagColor, type).datas(),
                "newsRefresh", delg);
}

CVNetworkManager::Header CVNetworkManager::getDutyData(const std::string& jszgh,
                                                       const std::string& time,
                                                       NetworkProtocol* delg) {
    return post("/tevoInfo/jxjd/list/new", 134,
                Params().add("jszgh", jszgh).add("time", time).datas(), "getduty", delg);
}

CVNetworkManager::Header CVNetworkManager::getEmptyRoom(const std::string&, NetworkProtocol* delg) {
    return post("/tBuildingAndCRoom/list", 135, {}, "emptyRoom", delg);
}

// buildingName is sent as "teachBuildingName"; the other two keys have the names of their
// parameters.
CVNetworkManager::Header CVNetworkManager::getRoomDetial(const std::string& yearMonthDay,
                                                         const std::string& ids,
                                                         const std::string& buildingName,
                                                         NetworkProtocol* delg) {
    const Params params = Params()
                              .add("yearMonthDay", yearMonthDay)
                              .add("ids", ids)
                              .add("teachBuildingName", buildingName);
    return post("/tevoInfo/kxjs/list", 136, params.datas(), "roomDetial", delg);
}

CVNetworkManager::Header CVNetworkManager::getSchoolYearDate(const std::string& studentId,
                                                             NetworkProtocol* delg) {
    return post("/tevoInfo/schoolterm/list", 137, Params().add("studentId", studentId).datas(),
                "schoolYear", delg);
}

// All three values are sent even when empty, so a missing year reaches the server as "" and not as
// an absent key.
CVNetworkManager::Header CVNetworkManager::getScoreDate(const std::string& studentId,
                                                        const std::string& year,
                                                        const std::string& schoolTerm,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("studentId", studentId).add("year", year).add("schoolTerm", schoolTerm);
    return post("/tevoInfo/score/list", 138, params.datas(), "score", delg);
}

CVNetworkManager::Header CVNetworkManager::getRemind(const std::string& userId,
                                                     NetworkProtocol* delg) {
    return post("/msgRemind/list", 139, Params().add("userId", userId).datas(), "remind", delg);
}

// A setting given as "" is left out, so a caller can change one of them without stating the
// others: voice alone sends userId and voice.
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
    return post("/msgRemind/updateORinsert", 140, params.datas(), "updateRemind", delg);
}

CVNetworkManager::Header CVNetworkManager::getprivacy(const std::string& userId,
                                                      NetworkProtocol* delg) {
    return post("/privacySettings/list", 141, Params().add("userId", userId).datas(), "privacy",
                delg);
}

// As in getUpdateRemind, an empty setting isn't sent. friends goes out under the key "friend".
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
    return post("/privacySettings/updateORinsert", 142, params.datas(), "UpdatePrivacy", delg);
}

CVNetworkManager::Header CVNetworkManager::getSchoolDay(const std::string& typeId,
                                                        const std::string& date,
                                                        NetworkProtocol* delg) {
    // An empty date leaves "ym" out, while typeId is always sent.
    return post("/xqSchedule/loadScheduleByType", 143,
                Params().add("typeId", typeId).addIfSet("ym", date).datas(), "schoolDay", delg);
}

// PostDatas holds texts and bytes only, so the number is turned into text: page 2 arrives as "2",
// a JSON string.
CVNetworkManager::Header CVNetworkManager::getSchoolDayMore(long page, NetworkProtocol* delg) {
    return post("/xqSchedule/ascList", 144, Params().add("page", std::to_string(page)).datas(),
                "schoolDayMore", delg);
}

CVNetworkManager::Header CVNetworkManager::getTeachWeek(const std::string&, NetworkProtocol* delg) {
    return post("/tevoInfo/jxz/list", 145, {}, "teachWeek", delg);
}

CVNetworkManager::Header CVNetworkManager::getClassTable(const std::string& studentNum,
                                                         const std::string& time,
                                                         const std::string& week,
                                                         NetworkProtocol* delg) {
    // week is sent under the key "teachWeek"; the other keys match their parameters.
    const Params params =
        Params().add("studentNum", studentNum).add("time", time).add("teachWeek", week);
    return post("/tevoInfo/xskb/list", 146, params.datas(), "classTable", delg);
}

CVNetworkManager::Header CVNetworkManager::share(const std::string&, NetworkProtocol* delg) {
    return post("/sys/common/app/update/new", 147, {}, "share", delg);
}

// The first page has type 148 and later ones 150, chosen by the exact text "loadMore". isMore
// itself isn't sent; the page asked for is set by pageIndex alone, so the caller must keep the two
// in step.
CVNetworkManager::Header CVNetworkManager::getClubList(const std::string& userId,
                                                       const std::string& pageIndex,
                                                       const std::string& pageSize,
                                                       const std::string& isMore,
                                                       NetworkProtocol* delg) {
    const Params params =
        Params().add("userId", userId).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post("/forum/tevo/noAttention", isMore == "loadMore" ? 150 : 148, params.datas(),
                "clubList", delg);
}

// Type 149 is a forum type, so the userId given here is sent unchanged: addPostOperation adds or
// replaces the common fields for the main service only.
CVNetworkManager::Header CVNetworkManager::getMyClubList(const std::string& userId,
                                                         NetworkProtocol* delg) {
    return post("/attention/list", 149, Params().add("userId", userId).datas(), "myClubList", delg);
}

CVNetworkManager::Header CVNetworkManager::attentionClub(const std::string& userId,
                                                         const std::string& fid,
                                                         NetworkProtocol* delg) {
    return post("/attention/insert", 151, Params().add("userId", userId).add("fid", fid).datas(),
                "attentionClub", delg);
}

// type isn't sent; "loadMore" only turns the request type from 152 into 153. Both are in the forum
// mask and reach the same path.
CVNetworkManager::Header
CVNetworkManager::getPostList(const std::string& sort, const std::string& fid,
                              const std::string& pageIndex, const std::string& pageSize,
                              const std::string& type, NetworkProtocol* delg) {
    const Params params = Params()
                              .add("sort", sort)
                              .add("fid", fid)
                              .add("pageIndex", pageIndex)
                              .add("pageSize", pageSize);
    return post("/topic/tevo/list", type == "loadMore" ? 153 : 152, params.datas(), "postList",
                delg);
}

CVNetworkManager::Header CVNetworkManager::getPostDetial(const std::string& tid,
                                                         NetworkProtocol* delg) {
    return post("/topic/detail", 154, Params().add("tid", tid).datas(), "postDetial", delg);
}

// Type 155 for the first page, 156 for "loadMore". The tag is the same for both, so a receiver
// that appends must go by the request type.
CVNetworkManager::Header CVNetworkManager::getPostComment(const std::string& tid,
                                                          const std::string& pageIndex,
                                                          const std::string& pageSize,
                                                          const std::string& isMore,
                                                          NetworkProtocol* delg) {
    const Params params =
        Params().add("tid", tid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post("/post/tevo/list", isMore == "loadMore" ? 156 : 155, params.datas(), "postComment",
                delg);
}

// Goes through upload, so the text values travel as JSON in "uploadParam" and the picture as
// "file" beside it. havePic is sent as given and isn't derived from file, so the caller must set
// the two to match. The request carries no tag.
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
    return upload("/topic/tevo/add", 157, params.datas(), delg);
}

// A card type: the values are sent as plain form fields to the card base, without deviceId,
// appVersion or userId. The key is "password" here, not "passwd" as in login.
CVNetworkManager::Header CVNetworkManager::oneCardLogin(const std::string& account,
                                                        const std::string& passwd,
                                                        const std::string& signType,
                                                        NetworkProtocol* delg) {
    const Params params =
        Params().add("account", account).add("password", passwd).add("signType", signType);
    return post("/Api/Account/SignInAndGetUser", 158, params.datas(), "oneCard_login", delg);
}

// The second card type, sent the same way. The server reads the token from a field with this fixed
// name.
CVNetworkManager::Header CVNetworkManager::oneCardCheckToken(const std::string& token,
                                                             NetworkProtocol* delg) {
    return post("/Api/Account/IsSignIn", 159, Params().add("iPlanetDirectoryPro", token).datas(),
                "checkToken", delg);
}

CVNetworkManager::Header CVNetworkManager::getAlumnus(const std::string&,
                                                      NetworkProtocol* delegate) {
    return post("/alumni/touch/list", 160, {}, "getAlumnus", delegate);
}

CVNetworkManager::Header CVNetworkManager::getHeaderPic(const std::string& userId,
                                                        NetworkProtocol* delg) {
    return post("/user/pic", 161, Params().add("userId", userId).datas(), "getHeaderPic", delg);
}

// Type 162 is a forum type, so "userId" is the uid given here. account goes out as "userName".
CVNetworkManager::Header CVNetworkManager::synchUserInfo(const std::string& pic,
                                                         const std::string& uid,
                                                         const std::string& account,
                                                         const std::string& name,
                                                         NetworkProtocol* delg) {
    const Params params =
        Params().add("pic", pic).add("userId", uid).add("userName", account).add("name", name);
    return post("/user/tevo/synch", 162, params.datas(), "synUserInfo", delg);
}

// Serves both a comment on a post (type 163) and an answer to a comment (type 178). The text goes
// out as "message", where addNewPost uses "content". Like there, havePic and file must be set to
// match by the caller.
CVNetworkManager::Header CVNetworkManager::addPostComment(
    const std::string& tid, const std::string& fid, const std::string& ppid,
    const std::string& author, const std::string& authorid, const std::string& content,
    const std::optional<std::string>& file, const std::string& havePic, NetworkProtocol* delg) {
    Params params;
    // A single test decides two things, whether "ppid" is sent and which type is used, so that
    // they can't disagree.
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
    return upload("/post/tevo/add", isReply ? 178 : 163, params.datas(), delg);
}

// Lists the answers below one comment, named by ppid. "loadMore" gives type 165 instead of 164;
// both are forum types.
CVNetworkManager::Header CVNetworkManager::getPostCommentReply(const std::string& ppid,
                                                               const std::string& pageIndex,
                                                               const std::string& pageSize,
                                                               const std::string& more,
                                                               NetworkProtocol* delg) {
    const Params params =
        Params().add("ppid", ppid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post("/post/tevo/listPostChildren", more == "loadMore" ? 165 : 164, params.datas(),
                "postCommentReplyList", delg);
}

// Either value may be missing; with both empty the request goes out with the common fields alone.
CVNetworkManager::Header CVNetworkManager::findClassMateByName(const std::string& uname,
                                                               const std::string& mobile,
                                                               NetworkProtocol* delg) {
    return post("/alumni/alumnFriendList", 166,
                Params().addIfSet("uname", uname).addIfSet("mobile", mobile).datas(),
                "findClassmateByname", delg);
}

// Same path and key as alumnusGroupMeberList; the type, 167 against 175, and the tag tell the
// replies apart.
CVNetworkManager::Header CVNetworkManager::findClassMateByClassId(const std::string& classId,
                                                                  NetworkProtocol* delg) {
    return post("/classAndUsers/userInfo", 167, Params().addIfSet("id", classId).datas(),
                "findClassmateByclass", delg);
}

// Type 168 is the exception in addPostOperation: the userId given here is sent, and no login id or
// "1" stands in for it. An empty userId therefore sends none at all. Changing this type number
// means changing the test there.
CVNetworkManager::Header CVNetworkManager::getUserInfo(const std::string& userId,
                                                       NetworkProtocol* delg) {
    return post("/user/info/detail", 168, Params().addIfSet("userId", userId).datas(),
                "getUserInfo", delg);
}

CVNetworkManager::Header CVNetworkManager::addNewClassMate(const std::string& friendId,
                                                           const std::string& rejectReason,
                                                           const std::string& uid,
                                                           NetworkProtocol* delg) {
    Params params;
    params.addIfSet("friendId", friendId).addIfSet("rejectReason", rejectReason);
    if (gSetting().loginUser())
        params.add("userId", uid);
    return post("/friendInfo/apply", 169, params.datas(), "addNewAlumnus", delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusList(const std::string&, NetworkProtocol* delg) {
    return post("/alumni/list", 170, {}, "alumnusList", delg);
}

// The third parameter isn't used; an empty joinType or targetId is left out.
CVNetworkManager::Header CVNetworkManager::joinAlumuns(const std::string& joinType,
                                                       const std::string& targetId,
                                                       const std::string&, NetworkProtocol* delg) {
    return post("/alumni/apply", 171,
                Params().addIfSet("joinType", joinType).addIfSet("targetId", targetId).datas(),
                "joinAlumnus", delg);
}

// Shares the tag "alumnusList" with the method of that name, so a receiver has to go by the type:
// 172 here, 170 there.
CVNetworkManager::Header CVNetworkManager::alumnusDetial(const std::string& alumniId,
                                                         NetworkProtocol* delg) {
    return post("/alumni/info", 172, Params().addIfSet("alumniId", alumniId).datas(), "alumnusList",
                delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusMeberList(const std::string& alumniId,
                                                            NetworkProtocol* delg) {
    return post("/alumni/meber/list", 173, Params().addIfSet("alumniId", alumniId).datas(),
                "alumnusMeberList", delg);
}

CVNetworkManager::Header CVNetworkManager::alumnusGroupList(const std::string& facultyId,
                                                            const std::string& cyear,
                                                            NetworkProtocol* delg) {
    return post("/classInfo/list/detail", 174,
                Params().addIfSet("facultyId", facultyId).addIfSet("cyear", cyear).datas(),
                "alumnusGroupList", delg);
}

// groupId is sent under the key "id", the same key findClassMateByClassId uses for a class.
CVNetworkManager::Header CVNetworkManager::alumnusGroupMeberList(const std::string& groupId,
                                                                 NetworkProtocol* delg) {
    return post("/classAndUsers/userInfo", 175, Params().addIfSet("id", groupId).datas(),
                "alumnusGroupMemberList", delg);
}

// Type 177 lies apart from the other forum types and has its own bit in the mask. It goes through
// post, so that bit is what brings it to the forum base.
CVNetworkManager::Header CVNetworkManager::deleteComment(const std::string& tid,
                                                         const std::string& fid,
                                                         const std::string& pid,
                                                         const std::string& authorid,
                                                         NetworkProtocol* delg) {
    const Params params =
        Params().add("tid", tid).add("fid", fid).add("pid", pid).add("authorid", authorid);
    return post("/post/remove", 177, params.datas(), "deleteComment", delg);
}

CVNetworkManager::Header CVNetworkManager::getVideo(const std::string& page,
                                                    NetworkProtocol* delg) {
    return post("/xqVideo/list", 179, Params().addIfSet("page", page).datas(), "video", delg);
}

// area goes out under the key "department".
CVNetworkManager::Header CVNetworkManager::onDuty(const std::string& watchDate,
                                                  const std::string& area, NetworkProtocol* delg) {
    return post("/watch/list", 180,
                Params().add("watchDate", watchDate).add("department", area).datas(), "onDuty",
                delg);
}

CVNetworkManager::Header CVNetworkManager::checkingAds(NetworkProtocol* delg) {
    return post("/ad/getAds", 181, {}, "checkingAds", delg);
}

CVNetworkManager::Header CVNetworkManager::patyImages(NetworkProtocol* delg) {
    return post("/xqSchedule/pictures", 182, {}, "patyImages", delg);
}

CVNetworkManager::Header CVNetworkManager::patyTypes(NetworkProtocol* delg) {
    return post("/xqSchedule/loadType", 183, {}, "patyTypes", delg);
}

// The keys come from the caller, but only text values get through, since jsonText drops bytes. The
// manager's own deviceId, appVersion and userId replace entries of the same name in the record.
CVNetworkManager::Header CVNetworkManager::postCrashInfo(const PostDatas& crashRecord,
                                                         NetworkProtocol* delg) {
    return post("/sys/common/app/crash/log", 184, crashRecord, "crashReport", delg);
}

// The donor's details are added only when anonymous is exactly "0"; any other text, also an empty
// one, sends just the amount and the flag from here.
CVNetworkManager::Header
CVNetworkManager::payOrderByUid(const std::string& uid, const std::string& amount,
                                const std::string& anonymous, const std::string& userName,
                                const std::string& classes, const std::string& mobile,
                                NetworkProtocol* delg) {
    Params params;
    params.add("totalFee", amount).add("isAnonymous", anonymous);
    if (anonymous == "0") {
        params.add("user_id", uid.empty() ? "1" : uid)
            .add("name", userName)
            .add("mobile", mobile)
            .add("class_grade", classes);
    }
    return post("/donate/generatorOrder", 185, params.datas(), "payOrder", delg);
}

CVNetworkManager::Header CVNetworkManager::myOrderListByUid(const std::string& uid,
                                                            const std::string& pageIndex,
                                                            const std::string& pageSize,
                                                            NetworkProtocol* delg) {
    const Params params =
        Params().add("userId", uid).add("pageIndex", pageIndex).add("pageSize", pageSize);
    return post("/donate/queryDonateList", 186, params.datas(), "MYPAYLIST", delg);
}

// dId goes out as "donorId". The userId sent is the one addPostOperation puts in, as 187 is a
// main-service type.
CVNetworkManager::Header CVNetworkManager::deleteWait(const std::string& userId,
                                                      const std::string& dId,
                                                      NetworkProtocol* delg) {
    return post("/donate/deleteDonate", 187,
                Params().add("userId", userId).add("donorId", dId).datas(), "deleteWait", delg);
}

// Built on the first call from the configuration, the device identifier and the bundle version.
// These are read once, so a later change of the configuration doesn't reach a manager that already
// exists.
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

// Destroys the manager held before, so references got from gNetworkManager must not be used
// afterwards. Passing null empties the holder, and the next gNetworkManager call builds a new one
// from the current settings.
void setGNetworkManager(std::unique_ptr<CVNetworkManager> manager) {
    globalManager() = std::move(manager);
}
