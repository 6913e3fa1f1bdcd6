/*
 * Declares the API client that the screens share and the accessor they reach it through. A screen
 * calls an endpoint operation with itself as delegate, and the header it gets back stands for that
 * request. The request type goes with the header, and ReplyParser uses it to choose how the reply
 * is read, so the number beside an operation decides what the delegate finds there. Service bases,
 * device id and app version are handed over once, in the constructor.
 */
#pragma once

#include "PXLibrary/NetworkManager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// The three service bases, each a deployment setting ("http://host:8081/corvane" ...).
struct ServiceBases {
    std::string main;
    std::string forum;
    std::string card;
};

// The app's API client: one operation per endpoint, the request form of each service, and the
// reply parser.
class CVNetworkManager final : public NetworkManager {
public:
    using Header = std::shared_ptr<NetworkHeader>;

    // All three values are taken by value and have no setter, so a change of deployment needs a
    // new manager, installed through setGNetworkManager.
    CVNetworkManager(ServiceBases bases, std::string deviceId, std::string appVersion);

    // The answer depends on the type number alone, so operations that share a type, such as the
    // two with 104, get the same answer.
    static bool isForumType(std::uint32_t reqType);

    // Callers test the returned header for null to learn whether there is a request, as
    // DeveloperDepartmentTable::send does.
    Header addPostOperation(const std::string& path, std::uint32_t reqType,
                            const PostDatas& postDatas, NetworkProtocol* delegate) override;
    Header addGetOperation(const std::string& path, std::uint32_t reqType,
                           NetworkProtocol* delegate) override;
    // Forum upload: "file" moves from postDatas into the form, the rest goes as "uploadParam".
    Header uploadFile(const std::string& path, std::uint32_t reqType, PostDatas& postDatas,
                      NetworkProtocol* delegate);
    // Avatar upload to the main service, with the login user's userId.
    Header uploadHeaderFile(const std::string& path, std::uint32_t reqType,
                            const PostDatas& postDatas, NetworkProtocol* delegate);

    // The result says whether the reply counts as a success; ReplyParser::filter has the same form
    // and meaning.
    bool filter(NetworkHeader& header) override;

    // The reference is to a member, so it must not be kept longer than the manager.
    const ServiceBases& serviceBases() const { return m_bases; }

    // Endpoints, by request type.
    Header getAllMenu(NetworkProtocol* delg); // 100
    // The parser accepts a single object in "items" as a list of one; with no usable "items" the
    // delegate gets an empty list and still a success.
    Header getBulletinTypeListByType(const std::string& type, const std::string& tagColor,
                                     NetworkProtocol* delg); // 101
    Header getBulletinListByType(const std::string& type, const std::string& bulletinTypeId,
                                 NetworkProtocol* delg); // 102
    // Success puts one BulletinDetail in the header's data. A reply without a record fails, and
    // the data is then a text, so check the result before reading the data.
    Header getBulletinDetailById(const std::string& bulletinId, const std::string& type,
                                 NetworkProtocol* delg);                                     // 103
    Header getYellowPageList(NetworkProtocol* delg);                                         // 104
    // Shares type 104 with getYellowPageList. Both replies become DepPage records, and the type
    // cannot tell a delegate which of the two was asked for.
    Header getYellowBook(const std::string& departmentId, NetworkProtocol* delg);            // 104
    // The first element of "items" becomes the User in the header's data; an empty list fails even
    // when the service reports success.
    Header login(const std::string& account, const std::string& pwd, NetworkProtocol* delg); // 105
    // The reply is judged by its success flag alone and brings no records.
    Header logout(const std::string& cookiesID, NetworkProtocol* delg);                      // 106
    Header auth(const std::string& udID, NetworkProtocol* delg);                             // 107
    // An empty list counts as a failure for types 108 and 109, so a delegate never sees a success
    // with "items" empty.
    Header getBuildingList(NetworkProtocol* delg);                                           // 108
    Header getCampuslist(NetworkProtocol* delg);                                             // 109
    // Only the "balance" part of the first item is kept, as a Balance record.
    Header getCardInfo(NetworkProtocol* delg);                                               // 110
    // The reply's message is saved in the preferences under "authCode_MSG" and is not put in the
    // header's data, unlike the message of types 113 to 116.
    Header getAuthCode(const std::string& userName, NetworkProtocol* delg);                  // 111
    // Finding nobody is reported as a failure; the data holds a text for the user only when the
    // list had elements but no object among them.
    Header searchAddressBook(const std::string& searchStr, NetworkProtocol* delg);           // 112
    // On success the reply's message goes both to the preferences and to the header's data. The
    // same holds for types 114, 115 and 116, each under its own key.
    Header findPassWord(const std::string& userName, const std::string& authCode,
                        const std::string& newPwd, NetworkProtocol* delg); // 113
    Header resetPassword(const std::string& userId, const std::string& userPwd,
                         const std::string& newUserPwd, const std::string& accounnt,
                         NetworkProtocol* delg); // 114
    Header feedBack(const std::string& userID, const std::string& content,
                    NetworkProtocol* delg);                             // 115
    Header updateTel(const std::string& userID, NetworkProtocol* delg); // 116
    Header moreMeetingDate(const std::string& more, const std::string& meetingIdArr,
                           const std::string& type, NetworkProtocol* delg); // 117
    // The number of strings picks the overload. With one string the type is 118, where an empty
    // list fails; with two it is 119, where an empty list succeeds and no list is set.
    Header meetingDate(const std::string& unused, NetworkProtocol* delg);   // 118
    Header meetingDate(const std::string& more, const std::string& meetingIdArr,
                       NetworkProtocol* delg);                                 // 119
    // Each OneCard record also gets its "value" list, as CardInfo records, when that list has
    // elements.
    Header oneCardData(const std::string& inputObject, NetworkProtocol* delg); // 120
    Header getCampusData(const std::string& unused, NetworkProtocol* delg);    // 121
    Header getBusTimeData(NetworkProtocol* delg);                              // 123
    // The reply is read like that of login: the first item becomes a User.
    Header doRegister(const std::string& account, const std::string& pwd, const std::string& name,
                      const std::string& inYear,
                      NetworkProtocol* delg);                         // 124
    Header profile(const std::string& userId, NetworkProtocol* delg); // 125
    // Carries one changed field per call. The reply is only acknowledged, so it brings no updated
    // record to show; profile is the operation that returns a UserInfo.
    Header editProfile(const std::string& userId, const std::string& parameterKey,
                       const std::string& parameterValue, NetworkProtocol* delg); // 126
    Header getFaculty(const std::string& userId, NetworkProtocol* delg);          // 127
    Header getClass(const std::string& inYear, const std::string& major,
                    NetworkProtocol* delg); // 128
    Header addClass(const std::string& inYear, const std::string& major,
                    const std::string& createrName, const std::string& createrId,
                    const std::string& className, NetworkProtocol* delg); // 129
    Header getProvince(const std::string& userId, NetworkProtocol* delg); // 130
    Header getCity(const std::string& userId, const std::string& areaId,
                   NetworkProtocol* delg); // 131
    Header getNewsRefresh(const std::string& bulletinTypeId, const std::string& name,
                          const std::string& more, const std::string& pointId,
                          const std::string& tagColor, const std::string& type,
                          NetworkProtocol* delg); // 132
    // The reply is read exactly as for getNewsRefresh. Only the type, 133 instead of 132, lets the
    // delegate tell whether to append the bulletins or replace its list.
    Header getNewsMore(const std::string& bulletinTypeId, const std::string& name,
                       const std::string& more, const std::string& pointId,
                       const std::string& tagColor, const std::string& type,
                       NetworkProtocol* delg); // 133
    Header getDutyData(const std::string& jszgh, const std::string& time,
                       NetworkProtocol* delg);                             // 134
    Header getEmptyRoom(const std::string& unused, NetworkProtocol* delg); // 135
    Header getRoomDetial(const std::string& yearMonthDay, const std::string& ids,
                         const std::string& buildingName, NetworkProtocol* delg);  // 136
    // An empty list fails here and in getScoreDate, so "no scores yet" arrives as a failure
    // without a text from the parser.
    Header getSchoolYearDate(const std::string& studentId, NetworkProtocol* delg); // 137
    Header getScoreDate(const std::string& studentId, const std::string& year,
                        const std::string& schoolTerm, NetworkProtocol* delg); // 138
    Header getRemind(const std::string& userId, NetworkProtocol* delg);        // 139
    Header getUpdateRemind(const std::string& userId, const std::string& notification,
                           const std::string& voice, const std::string& vibration,
                           NetworkProtocol* delg);                       // 140
    Header getprivacy(const std::string& userId, NetworkProtocol* delg); // 141
    Header getUpdatePrivacy(const std::string& userId, const std::string& validation,
                            const std::string& friends, const std::string& classStudent,
                            const std::string& alumnus, NetworkProtocol* delg); // 142
    Header getSchoolDay(const std::string& typeId, const std::string& date,
                        NetworkProtocol* delg);                            // 143
    // Types 143 and 144 accept an empty list as success without setting a data list, so the end of
    // the list is not an error.
    Header getSchoolDayMore(long page, NetworkProtocol* delg);             // 144
    Header getTeachWeek(const std::string& unused, NetworkProtocol* delg); // 145
    Header getClassTable(const std::string& studentNum, const std::string& time,
                         const std::string& week, NetworkProtocol* delg); // 146
    Header share(const std::string& unused, NetworkProtocol* delg);       // 147
    // Two request types, one reply shape: both give Club records, and the type in the header tells
    // the two kinds of request apart.
    Header getClubList(const std::string& userId, const std::string& pageIndex,
                       const std::string& pageSize, const std::string& isMore,
                       NetworkProtocol* delg);                              // 148, 150
    Header getMyClubList(const std::string& userId, NetworkProtocol* delg); // 149
    Header attentionClub(const std::string& userId, const std::string& fid,
                         NetworkProtocol* delg); // 151
    Header getPostList(const std::string& sort, const std::string& fid,
                       const std::string& pageIndex, const std::string& pageSize,
                       const std::string& type, NetworkProtocol* delg);  // 152, 153
    // Although one post is asked for, the record arrives in a list, with its attachments already
    // attached to it.
    Header getPostDetial(const std::string& tid, NetworkProtocol* delg); // 154
    Header getPostComment(const std::string& tid, const std::string& pageIndex,
                          const std::string& pageSize, const std::string& isMore,
                          NetworkProtocol* delg); // 155, 156
    // A missing file is nullopt, which is not the same as an empty string. The reply is only
    // acknowledged, so the new post has to be fetched to be shown.
    Header addNewPost(const std::string& fid, const std::string& author,
                      const std::string& authorid, const std::string& subject,
                      const std::string& content, const std::optional<std::string>& file,
                      const std::string& havePic, NetworkProtocol* delg); // 157
    // On success the token is in the reply's message and is saved in the preferences under
    // "oneCardToken". The header's data is not set, so callers read the preference.
    Header oneCardLogin(const std::string& account, const std::string& passwd,
                        const std::string& signType, NetworkProtocol* delg);   // 158
    // The reply's message goes to the header's data and nothing is stored, so the token saved by
    // oneCardLogin is left as it was.
    Header oneCardCheckToken(const std::string& token, NetworkProtocol* delg); // 159
    // The reply is a list of sections, each an AlumniTouchInfo with its own list of AlumniFriend
    // records.
    Header getAlumnus(const std::string& unused, NetworkProtocol* delegate);   // 160
    Header getHeaderPic(const std::string& userId, NetworkProtocol* delg);     // 161
    Header synchUserInfo(const std::string& pic, const std::string& uid, const std::string& account,
                         const std::string& name,
                         NetworkProtocol* delg); // 162
    // Unlike addNewPost, the reply is read as a list of PostComment records with their children,
    // for both types.
    Header addPostComment(const std::string& tid, const std::string& fid, const std::string& ppid,
                          const std::string& author, const std::string& authorid,
                          const std::string& content, const std::optional<std::string>& file,
                          const std::string& havePic,
                          NetworkProtocol* delg); // 163, 178
    // Replies arrive as PostComment records too, but the parser does not add a "children" list to
    // them as it does for getPostComment.
    Header getPostCommentReply(const std::string& ppid, const std::string& pageIndex,
                               const std::string& pageSize, const std::string& more,
                               NetworkProtocol* delg); // 164, 165
    Header findClassMateByName(const std::string& uname, const std::string& mobile,
                               NetworkProtocol* delg);                                // 166
    // Gives SchoolMan records, while findClassMateByName gives Classmate records, so the two
    // results cannot be handled by the same cast.
    Header findClassMateByClassId(const std::string& classId, NetworkProtocol* delg); // 167
    Header getUserInfo(const std::string& userId, NetworkProtocol* delg);             // 168
    Header addNewClassMate(const std::string& friendId, const std::string& rejectReason,
                           const std::string& uid, NetworkProtocol* delg); // 169
    Header alumnusList(const std::string& unused, NetworkProtocol* delg);  // 170
    Header joinAlumuns(const std::string& joinType, const std::string& targetId,
                       const std::string& uid, NetworkProtocol* delg);           // 171
    Header alumnusDetial(const std::string& alumniId, NetworkProtocol* delg);    // 172
    Header alumnusMeberList(const std::string& alumniId, NetworkProtocol* delg); // 173
    Header alumnusGroupList(const std::string& facultyId, const std::string& cyear,
                            NetworkProtocol* delg);                                  // 174
    Header alumnusGroupMeberList(const std::string& groupId, NetworkProtocol* delg); // 175
    Header deleteComment(const std::string& tid, const std::string& fid, const std::string& pid,
                         const std::string& authorid,
                         NetworkProtocol* delg);                     // 177
    Header getVideo(const std::string& page, NetworkProtocol* delg); // 179
    Header onDuty(const std::string& watchDate, const std::string& area,
                  NetworkProtocol* delg);                                      // 180
    Header checkingAds(NetworkProtocol* delg);                                 // 181
    // The data is the JSON of "items" itself, not a record, and the delegate has to read it.
    Header patyImages(NetworkProtocol* delg);                                  // 182
    Header patyTypes(NetworkProtocol* delg);                                   // 183
    Header postCrashInfo(const PostDatas& crashRecord, NetworkProtocol* delg); // 184
    Header payOrderByUid(const std::string& uid, const std::string& amount,
                         const std::string& anonymous, const std::string& userName,
                         const std::string& classes, const std::string& mobile,
                         NetworkProtocol* delg); // 185
    // Each MyPayList record holds the totals and the list of orders, so the orders are one level
    // below the data list.
    Header myOrderListByUid(const std::string& uid, const std::string& pageIndex,
                            const std::string& pageSize, NetworkProtocol* delg); // 186
    Header deleteWait(const std::string& userId, const std::string& dId,
                      NetworkProtocol* delg); // 187

private:
    Header post(const std::string& path, std::uint32_t reqType, const PostDatas& params,
                const std::string& tag, NetworkProtocol* delg);
    // params is a copy, so an entry can be taken out of it, as uploadFile does with "file",
    // without changing the caller's set.
    Header upload(const std::string& path, std::uint32_t reqType, PostDatas params,
                  NetworkProtocol* delg);
    std::string address(const std::string& base, const std::string& path) const;
    std::string loginUserId() const;

    ServiceBases m_bases;
    std::string m_deviceId;
    std::string m_appVersion;
};

// The process's API client (made by the application delegate at launch).
CVNetworkManager& gNetworkManager();
// Takes over ownership of the manager. It has to run before the first use of gNetworkManager,
// which returns a reference and so has no way to say that there is no manager.
void setGNetworkManager(std::unique_ptr<CVNetworkManager> manager);
