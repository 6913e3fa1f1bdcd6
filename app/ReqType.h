#pragma once

#include "PXLibrary/NetworkHeader.h"

#include <cstdint>

// The request types of the API client, named after their endpoints. The number travels in the
// request record (NetworkHeader::reqType); each type has one row in the RequestCatalogue.
enum class ReqType : std::uint32_t {
    Download = 0,        // a picture download, or a request whose reply is passed on unread
    ResizedDownload = 1, // a picture download resized on arrival
    AllMenu = 100,
    BulletinTypeList = 101,
    BulletinList = 102,
    BulletinDetail = 103,
    YellowBook = 104,
    Login = 105,
    Logout = 106,
    Auth = 107,
    BuildingList = 108,
    CampusList = 109,
    CardInfo = 110,
    AuthCode = 111,
    AddressBookSearch = 112,
    FindPassword = 113,
    ResetPassword = 114,
    FeedBack = 115,
    UpdateTel = 116,
    MoreMeetings = 117,
    FirstMeetings = 118,
    Meetings = 119,
    OneCardData = 120,
    CampusData = 121,
    CampusDataReserved = 122, // parsed, but no operation sends it
    BusTime = 123,
    Register = 124,
    Profile = 125,
    EditProfile = 126,
    Faculty = 127,
    ClassList = 128,
    AddClass = 129,
    Province = 130,
    City = 131,
    NewsRefresh = 132,
    NewsMore = 133,
    Duty = 134,
    EmptyRoom = 135,
    RoomDetail = 136,
    SchoolYear = 137,
    Score = 138,
    Remind = 139,
    UpdateRemind = 140,
    Privacy = 141,
    UpdatePrivacy = 142,
    SchoolDay = 143,
    SchoolDayMore = 144,
    TeachWeek = 145,
    ClassTable = 146,
    Share = 147,
    ClubList = 148,
    MyClubList = 149,
    ClubListMore = 150,
    AttentionClub = 151,
    PostList = 152,
    PostListMore = 153,
    PostDetail = 154,
    PostComment = 155,
    PostCommentMore = 156,
    AddNewPost = 157,
    CardLogin = 158,
    CardCheckToken = 159,
    Alumnus = 160,
    HeaderPic = 161,
    SynchUserInfo = 162,
    AddPostComment = 163,
    PostCommentReply = 164,
    PostCommentReplyMore = 165,
    ClassmateByName = 166,
    ClassmateByClassId = 167,
    UserInfo = 168,
    AddNewClassmate = 169,
    AlumnusList = 170,
    JoinAlumnus = 171,
    AlumnusDetail = 172,
    AlumnusMemberList = 173,
    AlumnusGroupList = 174,
    AlumnusGroupMemberList = 175,
    UploadHeader = 176,
    DeleteComment = 177,
    AddPostCommentReply = 178,
    Video = 179,
    OnDuty = 180,
    CheckingAds = 181,
    PatyImages = 182,
    PatyTypes = 183,
    CrashInfo = 184,
    PayOrder = 185,
    MyOrderList = 186,
    DeleteWait = 187,
};

// The number a request record carries for a type.
constexpr std::uint32_t number(ReqType type) {
    return static_cast<std::uint32_t>(type);
}

// The type of a request record.
inline ReqType reqTypeOf(const NetworkHeader& header) {
    return static_cast<ReqType>(header.reqType());
}
