#pragma once

#include "PXLibrary/NetworkManager.h"
#include "app/api/ReqType.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The three service bases, each a deployment setting ("http://host:8081/corvane" ...).
struct ServiceBases {
    std::string main;
    std::string forum;
    std::string card;
};

struct Endpoint;

// The app's API client: one operation per endpoint, the request form of each service, and the
// reply parser. A request of the signed-in user's own (RequestCatalogue: forSignedInUser) goes
// out only with somebody signed in, else it fails at once with kSignInPrompt and
// kSignInNeeded is posted; its reply is dropped when that user has left meanwhile, but for a
// write's, which reaches no screen and is told to that user at their next sign-in. A write
// whose screen has gone, or whose outcome is unknown (it went out whole and no reply came), is
// told to the user under the name of its row (Endpoint::writes).
class CVNetworkManager final : public NetworkManager {
public:
    using Header = std::shared_ptr<NetworkHeader>;

    // Posted with no object after a request was refused for want of a signed-in user.
    static constexpr const char* kSignInNeeded = "SIGN_IN_NEEDED";
    // The message of a request refused so.
    static constexpr const char* kSignInPrompt = "需要登录后才能查看哦~";

    CVNetworkManager(ServiceBases bases, std::string deviceId, std::string appVersion);

    // The request form of the type's service (RequestCatalogue).
    Header addPostOperation(const std::string& path, ReqType reqType, const PostDatas& postDatas,
                            NetworkProtocol* delegate);
    Header addGetOperation(const std::string& path, ReqType reqType, NetworkProtocol* delegate);
    // Forum upload: "file" moves from postDatas into the form, the rest goes as "uploadParam".
    Header uploadFile(const std::string& path, ReqType reqType, PostDatas& postDatas,
                      NetworkProtocol* delegate);
    // Avatar upload to the main service, with the login user's userId.
    Header uploadHeaderFile(const std::string& path, ReqType reqType, const PostDatas& postDatas,
                            NetworkProtocol* delegate);

    bool filter(NetworkHeader& header) override;
    void filterFailure(NetworkHeader& header) override;
    // The catalogue's word (RequestCatalogue, Endpoint::writes).
    bool writes(std::uint32_t reqType) const override;

    const ServiceBases& serviceBases() const { return m_bases; }

    // Endpoints, by request type.
    Header getAllMenu(NetworkProtocol* delg); // AllMenu
    Header getBulletinTypeListByType(const std::string& type, const std::string& tagColor,
                                     NetworkProtocol* delg); // BulletinTypeList
    Header getBulletinListByType(const std::string& type, const std::string& bulletinTypeId,
                                 NetworkProtocol* delg); // BulletinList
    Header getBulletinDetailById(const std::string& bulletinId, const std::string& type,
                                 NetworkProtocol* delg);                          // BulletinDetail
    Header getYellowPageList(NetworkProtocol* delg);                              // YellowBook
    Header getYellowBook(const std::string& departmentId, NetworkProtocol* delg); // YellowBook
    Header login(const std::string& account, const std::string& pwd,
                 NetworkProtocol* delg);                                    // Login
    Header logout(const std::string& cookiesID, NetworkProtocol* delg);     // Logout
    Header auth(const std::string& udID, NetworkProtocol* delg);            // Auth
    Header getBuildingList(NetworkProtocol* delg);                          // BuildingList
    Header getCampuslist(NetworkProtocol* delg);                            // CampusList
    Header getCardInfo(NetworkProtocol* delg);                              // CardInfo
    Header getAuthCode(const std::string& userName, NetworkProtocol* delg); // AuthCode
    Header searchAddressBook(const std::string& searchStr,
                             NetworkProtocol* delg); // AddressBookSearch
    Header findPassWord(const std::string& userName, const std::string& authCode,
                        const std::string& newPwd, NetworkProtocol* delg); // FindPassword
    Header resetPassword(const std::string& userId, const std::string& userPwd,
                         const std::string& newUserPwd, const std::string& accounnt,
                         NetworkProtocol* delg); // ResetPassword
    Header feedBack(const std::string& userID, const std::string& content,
                    NetworkProtocol* delg);                             // FeedBack
    Header updateTel(const std::string& userID, NetworkProtocol* delg); // UpdateTel
    Header moreMeetingDate(const std::string& more, const std::string& meetingIdArr,
                           const std::string& type, NetworkProtocol* delg); // MoreMeetings
    Header meetingDate(const std::string& unused, NetworkProtocol* delg);   // FirstMeetings
    Header meetingDate(const std::string& more, const std::string& meetingIdArr,
                       NetworkProtocol* delg);                                 // Meetings
    Header oneCardData(const std::string& inputObject, NetworkProtocol* delg); // OneCardData
    Header getCampusData(const std::string& unused, NetworkProtocol* delg);    // CampusData
    Header getBusTimeData(NetworkProtocol* delg);                              // BusTime
    Header doRegister(const std::string& account, const std::string& pwd, const std::string& name,
                      const std::string& inYear,
                      NetworkProtocol* delg);                         // Register
    Header profile(const std::string& userId, NetworkProtocol* delg); // Profile
    Header editProfile(const std::string& userId, const std::string& parameterKey,
                       const std::string& parameterValue, NetworkProtocol* delg); // EditProfile
    Header getFaculty(const std::string& userId, NetworkProtocol* delg);          // Faculty
    Header getClass(const std::string& inYear, const std::string& major,
                    NetworkProtocol* delg); // ClassList
    Header addClass(const std::string& inYear, const std::string& major,
                    const std::string& createrName, const std::string& createrId,
                    const std::string& className, NetworkProtocol* delg); // AddClass
    Header getProvince(const std::string& userId, NetworkProtocol* delg); // Province
    Header getCity(const std::string& userId, const std::string& areaId,
                   NetworkProtocol* delg); // City
    Header getNewsRefresh(const std::string& bulletinTypeId, const std::string& name,
                          const std::string& more, const std::string& pointId,
                          const std::string& tagColor, const std::string& type,
                          NetworkProtocol* delg); // NewsRefresh
    Header getNewsMore(const std::string& bulletinTypeId, const std::string& name,
                       const std::string& more, const std::string& pointId,
                       const std::string& tagColor, const std::string& type,
                       NetworkProtocol* delg); // NewsMore
    Header getDutyData(const std::string& jszgh, const std::string& time,
                       NetworkProtocol* delg);                             // Duty
    Header getEmptyRoom(const std::string& unused, NetworkProtocol* delg); // EmptyRoom
    Header getRoomDetial(const std::string& yearMonthDay, const std::string& ids,
                         const std::string& buildingName, NetworkProtocol* delg);  // RoomDetail
    Header getSchoolYearDate(const std::string& studentId, NetworkProtocol* delg); // SchoolYear
    Header getScoreDate(const std::string& studentId, const std::string& year,
                        const std::string& schoolTerm, NetworkProtocol* delg); // Score
    Header getRemind(const std::string& userId, NetworkProtocol* delg);        // Remind
    Header getUpdateRemind(const std::string& userId, const std::string& notification,
                           const std::string& voice, const std::string& vibration,
                           NetworkProtocol* delg);                       // UpdateRemind
    Header getprivacy(const std::string& userId, NetworkProtocol* delg); // Privacy
    Header getUpdatePrivacy(const std::string& userId, const std::string& validation,
                            const std::string& friends, const std::string& classStudent,
                            const std::string& alumnus, NetworkProtocol* delg); // UpdatePrivacy
    Header getSchoolDay(const std::string& typeId, const std::string& date,
                        NetworkProtocol* delg);                            // SchoolDay
    Header getSchoolDayMore(long page, NetworkProtocol* delg);             // SchoolDayMore
    Header getTeachWeek(const std::string& unused, NetworkProtocol* delg); // TeachWeek
    Header getClassTable(const std::string& studentNum, const std::string& time,
                         const std::string& week, NetworkProtocol* delg); // ClassTable
    Header share(const std::string& unused, NetworkProtocol* delg);       // Share
    Header getClubList(const std::string& userId, const std::string& pageIndex,
                       const std::string& pageSize, const std::string& isMore,
                       NetworkProtocol* delg); // ClubList, ClubListMore
    Header getMyClubList(const std::string& userId, NetworkProtocol* delg); // MyClubList
    Header attentionClub(const std::string& userId, const std::string& fid,
                         NetworkProtocol* delg); // AttentionClub
    Header getPostList(const std::string& sort, const std::string& fid,
                       const std::string& pageIndex, const std::string& pageSize,
                       const std::string& type, NetworkProtocol* delg);  // PostList, PostListMore
    Header getPostDetial(const std::string& tid, NetworkProtocol* delg); // PostDetail
    Header getPostComment(const std::string& tid, const std::string& pageIndex,
                          const std::string& pageSize, const std::string& isMore,
                          NetworkProtocol* delg); // PostComment, PostCommentMore
    Header addNewPost(const std::string& fid, const std::string& author,
                      const std::string& authorid, const std::string& subject,
                      const std::string& content, const std::optional<std::string>& file,
                      const std::string& havePic, NetworkProtocol* delg); // AddNewPost
    Header oneCardLogin(const std::string& account, const std::string& passwd,
                        const std::string& signType, NetworkProtocol* delg);   // CardLogin
    Header oneCardCheckToken(const std::string& token, NetworkProtocol* delg); // CardCheckToken
    Header getAlumnus(const std::string& unused, NetworkProtocol* delegate);   // Alumnus
    Header getHeaderPic(const std::string& userId, NetworkProtocol* delg);     // HeaderPic
    Header synchUserInfo(const std::string& pic, const std::string& uid, const std::string& account,
                         const std::string& name,
                         NetworkProtocol* delg); // SynchUserInfo
    Header addPostComment(const std::string& tid, const std::string& fid, const std::string& ppid,
                          const std::string& author, const std::string& authorid,
                          const std::string& content, const std::optional<std::string>& file,
                          const std::string& havePic,
                          NetworkProtocol* delg); // AddPostComment, AddPostCommentReply
    Header getPostCommentReply(const std::string& ppid, const std::string& pageIndex,
                               const std::string& pageSize, const std::string& more,
                               NetworkProtocol* delg); // PostCommentReply, PostCommentReplyMore
    Header findClassMateByName(const std::string& uname, const std::string& mobile,
                               NetworkProtocol* delg); // ClassmateByName
    Header findClassMateByClassId(const std::string& classId,
                                  NetworkProtocol* delg);                 // ClassmateByClassId
    Header getUserInfo(const std::string& userId, NetworkProtocol* delg); // UserInfo
    Header addNewClassMate(const std::string& friendId, const std::string& rejectReason,
                           const std::string& uid, NetworkProtocol* delg); // AddNewClassmate
    Header alumnusList(const std::string& unused, NetworkProtocol* delg);  // AlumnusList
    Header joinAlumuns(const std::string& joinType, const std::string& targetId,
                       const std::string& uid, NetworkProtocol* delg);        // JoinAlumnus
    Header alumnusDetial(const std::string& alumniId, NetworkProtocol* delg); // AlumnusDetail
    Header alumnusMeberList(const std::string& alumniId,
                            NetworkProtocol* delg); // AlumnusMemberList
    Header alumnusGroupList(const std::string& facultyId, const std::string& cyear,
                            NetworkProtocol* delg); // AlumnusGroupList
    Header alumnusGroupMeberList(const std::string& groupId,
                                 NetworkProtocol* delg); // AlumnusGroupMemberList
    Header deleteComment(const std::string& tid, const std::string& fid, const std::string& pid,
                         const std::string& authorid,
                         NetworkProtocol* delg);                     // DeleteComment
    Header getVideo(const std::string& page, NetworkProtocol* delg); // Video
    Header onDuty(const std::string& watchDate, const std::string& area,
                  NetworkProtocol* delg);                                      // OnDuty
    Header checkingAds(NetworkProtocol* delg);                                 // CheckingAds
    Header patyImages(NetworkProtocol* delg);                                  // PatyImages
    Header patyTypes(NetworkProtocol* delg);                                   // PatyTypes
    Header postCrashInfo(const PostDatas& crashRecord, NetworkProtocol* delg); // CrashInfo
    Header payOrderByUid(const std::string& uid, const std::string& amount,
                         const std::string& anonymous, const std::string& userName,
                         const std::string& classes, const std::string& mobile,
                         NetworkProtocol* delg); // PayOrder
    Header myOrderListByUid(const std::string& uid, const std::string& pageIndex,
                            const std::string& pageSize, NetworkProtocol* delg); // MyOrderList
    Header deleteWait(const std::string& userId, const std::string& dId,
                      NetworkProtocol* delg); // DeleteWait
    // The departments with the people a discussion group is made of.
    Header groupMember(const std::string& briskUserId, NetworkProtocol* delg); // GroupMember

protected:
    void tellOutcome(const NetworkHeader& header, bool accepted) override;

private:
    // A request of the user's own whose user has signed out since it went.
    bool sentForUserWhoLeft(const NetworkHeader& header) const;
    // A write's outcome is kept for the user who left: no screen hears it. False for a read.
    bool keepForItsUser(NetworkHeader& header) const;

private:
    // Sends through send() when the type may go now; else the refusal.
    Header guarded(ReqType type, NetworkProtocol* delegate, const std::function<Header()>& send);
    Header refuse(const Endpoint& row, NetworkProtocol* delegate);
    Header sendPost(const std::string& path, ReqType reqType, const PostDatas& postDatas,
                    NetworkProtocol* delegate);
    Header sendGet(const std::string& path, ReqType reqType, NetworkProtocol* delegate);
    static std::string pathOf(ReqType type);
    // The type's row sets the path, the tag and the service.
    Header post(ReqType type, const PostDatas& params, NetworkProtocol* delg);
    // Another path of the same endpoint.
    Header postTo(const std::string& path, ReqType type, const PostDatas& params,
                  NetworkProtocol* delg);
    Header upload(ReqType type, PostDatas params, NetworkProtocol* delg);
    std::string address(const std::string& base, const std::string& path) const;

    ServiceBases m_bases;
    std::string m_deviceId;
    std::string m_appVersion;
};

// The process's API client (made by the application delegate at launch).
CVNetworkManager& gNetworkManager();
void setGNetworkManager(std::unique_ptr<CVNetworkManager> manager);
