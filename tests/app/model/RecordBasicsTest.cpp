// What every record shares: row heights, stored dictionaries, and no failure on any input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/model/AddressBook.h"
#include "app/model/Advert.h"
#include "app/model/AlumniFriend.h"
#include "app/model/AlumniTouchInfo.h"
#include "app/model/Alumnus.h"
#include "app/model/AlumnusDetial.h"
#include "app/model/AlumuiUserInfo.h"
#include "app/model/AlumunsGroup.h"
#include "app/model/AlumunsMember.h"
#include "app/model/Area.h"
#include "app/model/Attachment.h"
#include "app/model/AttachmentDto.h"
#include "app/model/Balance.h"
#include "app/model/Building.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinDetail.h"
#include "app/model/BulletinType.h"
#include "app/model/Campas.h"
#include "app/model/Campus.h"
#include "app/model/CardInfo.h"
#include "app/model/ClassTable.h"
#include "app/model/Classmate.h"
#include "app/model/Club.h"
#include "app/model/DepPage.h"
#include "app/model/DepPageDetail.h"
#include "app/model/Duty.h"
#include "app/model/Faculty.h"
#include "app/model/FreeRoom.h"
#include "app/model/Grade.h"
#include "app/model/GroupMember.h"
#include "app/model/HeaderPic.h"
#include "app/model/Meeting.h"
#include "app/model/Menu.h"
#include "app/model/MyClub.h"
#include "app/model/OnDuty.h"
#include "app/model/OneCard.h"
#include "app/model/PatyType.h"
#include "app/model/PayOrder.h"
#include "app/model/Post.h"
#include "app/model/PostChildComment.h"
#include "app/model/PostComment.h"
#include "app/model/PostDetial.h"
#include "app/model/Privacy.h"
#include "app/model/Remind.h"
#include "app/model/ResetPassword.h"
#include "app/model/RoomDetial.h"
#include "app/model/SchoolDay.h"
#include "app/model/SchoolMan.h"
#include "app/model/SchoolYear.h"
#include "app/model/Score.h"
#include "app/model/Share.h"
#include "app/model/SingleWeek.h"
#include "app/model/TeachWeek.h"
#include "app/model/UserInfo.h"
#include "app/model/Video.h"
#include "app/model/busTime.h"
#include "platform/Preferences.h"

namespace {

// The fold over the comma operator builds one record of each listed type, in order, and drops it
// at once. Nothing is returned, so the only result a caller can observe is an exception from a
// constructor.
template <class... Records> void buildEach(const nlohmann::json& dict) {
    (std::make_shared<Records>(dict), ...);
}

TEST(RecordBasics, AnyInputBuildsARecord) {
    // 50000 lists nested in one another serve as a whole reply, so a constructor that walked its
    // input level by level would run very deep.
    std::string deep(50000, '[');
    deep.append(50000, ']');
    // The first six inputs are no objects at all. The last two are objects: one puts a wrong kind
    // under each nested key, the other supplies real lists whose elements are mixed, so that
    // building the nested records is reached too. Its 1e300 and -1e300 lie outside the range of
    // long long, where a plain cast would be undefined.
    const nlohmann::json inputs[] = {
        nullptr, nlohmann::json::array(), "text", 12.5, true, nlohmann::json::parse(deep),
        // every nested key with a value of the wrong kind, and lists of mixed kinds
        nlohmann::json::parse(R"({"attachment": [1], "children": {"a": 1}, "details": "d",
            "childrenList": "c", "dateTeachWeekList": 3, "attachmentList": {"x": 1},
            "list": "l", "value": null, "depTel": {"t": 1}, "depShortTel": [[1], {}, null],
            "id": [[[]]], "buildingId": "x", "synctime": {}, "total": 7, "donates": "d"})"),
        nlohmann::json::parse(R"({"children": [1, "a", null, [], {"children": "x"}],
            "childrenList": [null, {"childrenList": [1]}], "dateTeachWeekList": [1, []],
            "attachmentList": [null], "id": 1e300, "buildingId": -1e300})")};
    for (const auto& input : inputs) {
        // The extra parentheses keep the commas between the template arguments from splitting the
        // macro's single argument. A new record type must be added to this list by hand to be
        // covered.
        EXPECT_NO_THROW(
            (buildEach<AddressBook, Advert, AlumniFriend, AlumniTouchInfo, Alumnus, AlumnusDetial,
                       AlumuiUserInfo, AlumunsGroup, AlumunsMember, Area, Attachment, AttachmentDto,
                       Balance, Building, Bulletin, BulletinDetail, BulletinType, Campas, Campus,
                       CardInfo, ClassTable, Classmate, Club, DepPage, DepPageDetail, Duty, Faculty,
                       FreeRoom, Grade, GroupMember, HeaderPic, Meeting, Menu, MyClub, OnDuty,
                       OneCard, PatyType, PayOrder, Post, PostChildComment, PostComment, PostDetial,
                       Privacy, Remind, ResetPassword, RoomDetial, SchoolDay, SchoolMan, SchoolYear,
                       Score, Share, SingleWeek, TeachWeek, UserInfo, Video, busTime>(input)))
            << input.dump().substr(0, 80);
    }
}

TEST(RecordBasics, RowHeights) {
    const auto dict = nlohmann::json::object();
    // The beans are held as PXTableBean pointers, so the heights are asked for through the base
    // class as a list would do it. They are built from an empty dictionary, which shows that these
    // heights need no field values.
    const std::pair<std::shared_ptr<PXTableBean>, float> rows[] = {
        {std::make_shared<Bulletin>(dict), 80},
        {std::make_shared<DepPage>(dict), 44},
        {std::make_shared<Building>(dict), 60},
        {std::make_shared<AddressBook>(dict), 64},
        {std::make_shared<Campus>(dict), 70}};
    for (const auto& [bean, height] : rows) {
        EXPECT_EQ(bean->height(), 0); // until the list asks
        // The order matters: height() only reports what countHeight() has worked out, and gives 0
        // before that call.
        bean->countHeight();
        EXPECT_EQ(bean->height(), height);
    }
}

TEST(RecordBasics, StoredDictionariesRoundTrip) {
    const auto meetingDict = nlohmann::json::parse(
        R"({"meetingId": 7, "meetingContent": "校庆筹备会", "holdDate": "2014-05-01",
            "address": null, "other": "dropped"})");
    const auto stored = Meeting(meetingDict).toDictionary();
    // The reply has five keys but the stored dictionary has 12, because its entries come from the
    // record's fields and not from the input. Thus "other" is gone, and the null address is kept
    // as an empty text.
    EXPECT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored["meetingId"], "7");
    EXPECT_EQ(stored["address"], "");
    EXPECT_FALSE(stored.contains("other"));
    // Storing must be stable: 7 became "7" on the first pass, and building a Meeting from the
    // stored form leaves "7" as it is, so both dictionaries are equal.
    EXPECT_EQ(Meeting(stored).toDictionary(), stored);

    ResetPassword code(
        nlohmann::json::parse(R"({"securityCode": 123456, "userBindingTel": "138"})"));
    EXPECT_EQ(code.toDict(),
              (nlohmann::json{{"securityCode", "123456"}, {"userBindingTel", "138"}}));
}

// A bean that stores one field under its data cache key.
class StoredBean final : public PXTableBean {
public:
    // value() throws when dict is no object or when "t" holds something other than text, so this
    // bean must be given only dictionaries of the shape toDict writes.
    void fillDataWithDict(const nlohmann::json& dict) override { text = dict.value("t", ""); }
    // An empty text gives a null value rather than {}, which is what makes saveData remove the key
    // instead of storing an empty dictionary.
    nlohmann::json toDict() const override {
        return text.empty() ? nlohmann::json() : nlohmann::json{{"t", text}};
    }
    std::string text;
};

TEST(RecordBasics, BeanSavesAndLoadsUnderItsDataCacheKey) {
    // These are the shared standard preferences, so what is saved here outlives the bean. The last
    // step of the test removes the key again.
    auto& store = platform::Preferences::standard();
    StoredBean bean;
    bean.text = "saved";
    bean.saveData(); // no key: nothing stored
    bean.setDataCacheKey("beanKey");
    bean.saveData();
    EXPECT_EQ(store.objectForKey("beanKey"), (nlohmann::json{{"t", "saved"}}));

    // A second bean starts without the text, so "saved" can reach it only through the store, under
    // the same key.
    StoredBean other;
    other.loadData(); // no key: nothing loaded
    EXPECT_EQ(other.text, "");
    other.setDataCacheKey("beanKey");
    other.loadData();
    EXPECT_EQ(other.text, "saved");

    bean.text.clear();
    bean.saveData(); // a null dictionary removes the key
    // The key must be absent, which the empty optional shows; a stored null would still count as a
    // value.
    EXPECT_FALSE(store.objectForKey("beanKey").has_value());
}

} // namespace
