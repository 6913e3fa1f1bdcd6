#pragma once

#include "app/forum/ForumListController.h"

#include <array>

class MyClub;
class Post;

namespace platform {
class Button;
} // namespace platform

// A followed club's topics page by page, newest, latest replied or elite first.
class ClubDetialViewController final : public ForumListController {
public:
    // The sort sent for the buttons tagged 1, 2 and 3.
    static constexpr std::array<const char*, 3> kSorts = {"1", "2", "4"};

    void setClubDetial(std::shared_ptr<MyClub> club) { m_clubDetial = std::move(club); }
    const std::vector<std::shared_ptr<Post>>& tableData() const { return m_tableData; }
    const std::string& sortStr() const { return m_sortStr; }

    // A sort button by its tag: 1, 2 or 3 choose the sort; then page 0 again.
    void typeChanged(int tag);
    void addPost();

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    platform::Rect tableFrame() override;
    std::shared_ptr<NetworkHeader> requestPage(const std::string& page,
                                               const std::string& more) override;
    void pageArrived(const std::shared_ptr<NetworkHeader>& header, bool more) override;

private:
    std::shared_ptr<MyClub> m_clubDetial;
    std::vector<std::shared_ptr<Post>> m_tableData;
    std::array<std::shared_ptr<platform::Button>, 3> m_sortButtons;
    std::string m_sortStr = kSorts[0];
};
