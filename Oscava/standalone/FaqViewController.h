#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Oscava/entry/CardListViewController.h"
#include "Oscava/standalone/CardNoticeTypeModel.h"
#include "Oscava/standalone/FaqModel.h"
#include "Oscava/entry/RetryImage.h"
#include "Oscava/entry/Spinner.h"
#include "platform/RunLoop.h"
#include "platform/ui/Button.h"

namespace oscava {

// The card firm's notices: one tab per notice type, under each a list that grows ten at a time,
// and a notice's page in a web view. The opener sets the parameter string ("sysCode=...&
// typeCode=...") and the title before the screen loads.
class FaqViewController final : public CardListViewController {
public:
    static constexpr int kTypesTag = 14;
    static constexpr int kPageTag = 144;

    const std::string& mParAs() const { return m_mParAs; }
    void setMParAs(std::string parameters) { m_mParAs = std::move(parameters); }
    const std::string& mTitle() const { return m_mTitle; }
    void setMTitle(std::string title) { m_mTitle = std::move(title); }
    const std::string& mString() const { return m_mString; }
    int mTypeNum() const { return m_mTypeNum; }

    // 0 asks for the types, anything else for the selected tab's page.
    void startDownLoad(int flag);
    void getOscNotice(const std::vector<CardNoticeTypeModel>& types);
    void buttonClicked(int tag);
    void dataIsLoaded();
    void startDownLoadCardType();
    // The selected tab's page counter as text.
    std::string getPageIndex() const;
    // 1 counts one up, anything else one down (never below 1).
    void setPageIndex(int step);
    void tapPress();

    void downLoadComplete(HttpDownLoadData& client) override;
    void downLoadFaild(HttpDownLoadData& client) override;
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;

    const std::vector<CardNoticeTypeModel>& types() const { return m_types; }
    const std::vector<FaqModel>& shownList() const { return m_shownList; }
    const std::vector<std::shared_ptr<platform::Button>>& tabButtons() const {
        return m_tabButtons;
    }

    // The parameter string cut at every '=', ' ' and '&'.
    static std::vector<std::string> items(const std::string& parameters);

protected:
    void viewDidLoad() override;

private:
    // One tab's list (once loaded), page counter and end mark.
    struct Tab {
        std::optional<std::vector<FaqModel>> list;
        int page = 1;
        bool ended = false;
    };

    bool usableParameters() const;
    void showPage(const std::string& bytes);
    void WhenTheDownloadDataIsEmpty();
    void dataLoadingCompleteAnimation();
    void markSelected(int index);
    Tab& tab() { return m_datasDict[m_mTypeNum]; }

    std::string m_mParAs;
    std::string m_mTitle;
    std::string m_mString;
    int m_mTypeNum = 0;
    double m_mH = 20;
    std::map<int, Tab> m_datasDict;
    std::vector<FaqModel> m_contentsArray;
    std::vector<CardNoticeTypeModel> m_types;
    bool m_typesArrived = false;
    std::vector<std::shared_ptr<platform::Button>> m_tabButtons;
    std::vector<FaqModel> m_shownList;
    std::shared_ptr<platform::TableView> m_tableView;
    Spinner m_spinner;
    std::shared_ptr<platform::Label> m_emptyLabel;
    RetryImage m_faildImage;
    std::unique_ptr<HttpDownLoadData> m_hd;
    std::unique_ptr<platform::Timer> m_scrollTrigger;
};

} // namespace oscava
