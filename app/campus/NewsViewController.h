/*
 * Keeps the state of a paged, categorised list and serves as data source and delegate for its
 * table. Configuration comes in through the string settings or the typed setters, and both lead to
 * the same kind of plain members: a list type, a category id and three flags. Requests go out one
 * page at a time, and replies come back through the two network overrides, which split into
 * categories and pages of rows. The rows, the categories and the two id anchors are the state that
 * requesting and displaying share.
 */
#pragma once

#include "app/base/CurrentRequest.h"
#include "app/base/QZCommonTableViewController.h"
#include "app/base/ScreenSettings.h"
#include "platform/ui/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Bulletin;
class BulletinType;
class PullRefreshBands;
class TypeTabStrip;

namespace platform {
class Button;
class ScrollView;
} // namespace platform

// Every news and notice list: the categories of a list type as tabs, one category's items,
// newer items by a pull down and older ones by a pull up, anchored at the first and last rows'
// ids; a row opens its article page.
class NewsViewController final : public QZCommonTableViewController,
                                 public ScreenSettings,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
public:
    // Stored keys: the list type of the last list opened (read by the row cells), and the last
    // category tab chosen.
    static constexpr const char* kPicTypeKey = "picType";
    static constexpr const char* kNewsTypeNameKey = "NewsTypeName";
    static constexpr const char* kNewsTypeIdKey = "NewsTypeID";
    static constexpr const char* kOrdinaryTagColor = "2130837578";
    static constexpr const char* kAnniversaryTagColor = "isXQ";
    static constexpr double kStripHeight = 40;

    NewsViewController();
    // Declared here and defined elsewhere because the two unique_ptr members point to types that
    // are only forward declared. Deleting them needs the complete types, so an inline or defaulted
    // destructor in this header would not compile wherever it is used.
    ~NewsViewController() override;

    // "type", "bulletinTypeId", and the flags "isXQ", "isXQNews", "isHistory" ("YES" or "NO").
    void setSetting(const std::string& name, const std::string& value) override;

    void firstRequest();
    void firstrRefreshTable();
    void refreshTable();
    void loadMoreDataToTable();
    void addTypesView();
    void typeClicked(std::size_t index);

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

    const std::string& type() const { return m_type; }
    // This setter and those below only store the value. None of them starts a request or redraws
    // the table, so a change made after loading has no effect until something reads the member
    // again.
    void setType(const std::string& type) { m_type = type; }
    const std::string& bulletinTypeId() const { return m_bulletinTypeId; }
    void setBulletinTypeId(const std::string& id) { m_bulletinTypeId = id; }
    bool isXQ() const { return m_isXQ; }
    void setIsXQ(bool value) { m_isXQ = value; }
    bool isXQNews() const { return m_isXQNews; }
    void setIsXQNews(bool value) { m_isXQNews = value; }
    bool isHistory() const { return m_isHistory; }
    void setIsHistory(bool value) { m_isHistory = value; }
    const std::string& titleStr() const { return m_titleStr; }
    void setTitleStr(const std::string& title) { m_titleStr = title; }
    // An unset anchor is nullopt, which differs from an anchor holding an empty string. Callers
    // have to test it before dereferencing.
    const std::optional<std::string>& minId() const { return m_minId; }
    const std::optional<std::string>& maxId() const { return m_maxId; }
    const std::string& tagColorStr() const { return m_tagColorStr; }
    // Returns a reference to the live vector, not a snapshot. Iterators taken from it become
    // invalid when the list is refilled.
    const std::vector<std::shared_ptr<Bulletin>>& tableData() const { return m_tableData; }
    const std::vector<std::shared_ptr<BulletinType>>& typeArr() const { return m_typeArr; }
    const std::shared_ptr<platform::ScrollView>& typeScroll() const { return m_typeScroll; }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_tableView; }
    // Dereferences the pointer without a check, so it may be called only once m_bands has been
    // created.
    const PullRefreshBands& bands() const { return *m_bands; }

protected:
    void viewDidLoad() override;

private:
    void setTitles();
    void start();
    // The anchor is a plain string here although the members are optional, so the caller decides
    // what to send when no anchor is set.
    void requestPage(bool newer, const std::string& pointId);
    void showCategories(const std::shared_ptr<NetworkHeader>& header);
    // Takes a reference, so a null header has to be ruled out before this call.
    void showPage(const NetworkHeader& header);

    std::string m_type;
    std::string m_bulletinTypeId;
    bool m_isXQ = false;
    bool m_isXQNews = false;
    bool m_isHistory = false;
    std::string m_titleStr;
    std::optional<std::string> m_minId;
    std::optional<std::string> m_maxId;
    std::string m_tagColorStr;
    std::vector<std::shared_ptr<Bulletin>> m_tableData;
    std::vector<std::shared_ptr<BulletinType>> m_typeArr;
    std::unique_ptr<TypeTabStrip> m_typeStrip;
    std::shared_ptr<platform::ScrollView> m_typeScroll;
    std::shared_ptr<platform::TableView> m_tableView;
    std::unique_ptr<PullRefreshBands> m_bands;
    // Tracks the page request, so that a reply can be compared with the request last sent.
    CurrentRequest m_page;
};
