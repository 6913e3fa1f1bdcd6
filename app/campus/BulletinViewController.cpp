/*
 * Runs a screen with a strip of category buttons above a child list controller. Loading the view
 * requests the categories; their reply fills m_bulletinTypes, and reloadDatas turns them into
 * buttons, selects the first and refreshes the list. A tap on a button cancels the running list
 * request, switches the category and refreshes again. A tap on a bulletin comes back through the
 * table delegate and presents its page.
 */
#include "app/campus/BulletinViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/base/HtmlViewerController.h"
#include "app/campus/BulletinTableController.h"
#include "app/campus/CampusPicture.h"
#include "app/campus/NewsViewController.h"
#include "app/model/Bulletin.h"
#include "app/model/BulletinType.h"
#include "app/ui/CVUICreator.h"
#include "app/ui/Dialog.h"
#include "platform/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using namespace platform;

BulletinViewController::BulletinViewController() = default;

// The progress display may still be up if the screen goes before the categories arrive.
BulletinViewController::~BulletinViewController() {
    if (wait())
        wait()->hideProgress();
}

void BulletinViewController::viewDidLoad() {
    CVBaseViewController::viewDidLoad();
    auto& store = Preferences::standard();
    // BulletinCellBase reads this entry for each row to choose the placeholder, so it has to be
    // stored before the list shows bulletins.
    store.setString(NewsViewController::kPicTypeKey, m_type);
    store.synchronize();
    if (m_type == "1")
        setTitle("通知公告");
    else if (m_type == "2")
        setTitle("岚大新闻");
    navigationItem().setLeftBarButtonItem(
        CVUICreator::createBackButtonItem(std::nullopt, [this] { backAction(); }));

    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(Color::whiteColor());
    m_typeContainer = std::make_shared<ScrollView>(Rect{0, 0, bounds.width, kStripHeight});
    m_typeContainer->setName("typeContainer");
    m_typeContainer->setShowsHorizontalScrollIndicator(false);
    m_typeContainer->setBackgroundColor(Color::fromRGB(240, 243, 247));
    m_typeContainer->setContentSize({bounds.width, kStripHeight});
    view()->addSubview(m_typeContainer);
    m_table = std::make_shared<BulletinTableController>();
    // Makes the list report taps on its rows to DidSelectItem.
    m_table->setDelg(this);
    addChildViewController(m_table);
    const auto& list = m_table->view();
    list->setFrame({0, kStripHeight, bounds.width, bounds.height - kStripHeight});
    list->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    view()->addSubview(list);

    gNetworkManager().getBulletinTypeListByType(m_type, NewsViewController::kOrdinaryTagColor,
                                                this);
    wait()->showProgress(*this, "加载中...");
}

void BulletinViewController::backAction() {
    if (auto* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void BulletinViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Replies to other requests are ignored and leave the progress display and the categories as
    // they are.
    if (!header || reqTypeOf(*header) != ReqType::BulletinTypeList)
        return;
    wait()->hideProgress();
    // A reply without a list leaves the categories empty, and reloadDatas then removes the old
    // buttons. Null entries are dropped here, so the code that indexes m_bulletinTypes can use its
    // elements unchecked.
    m_bulletinTypes.clear();
    if (const auto* types = header->dataList<BulletinType>())
        for (const auto& type : *types)
            if (type)
                m_bulletinTypes.push_back(type);
    reloadDatas();
}

// Only the progress display goes; buttons and list stay as they were.
void BulletinViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    wait()->hideProgress();
}

// Rebuilds the strip from m_bulletinTypes and starts the list afresh. The old selection is dropped
// first, so with no categories the refresh at the end goes out with an empty type and id.
void BulletinViewController::reloadDatas() {
    for (const auto& button : m_typeBtns)
        button->removeFromSuperview();
    m_typeBtns.clear();
    // A list request of the earlier categories no longer counts.
    m_table->cancel(false);
    m_table->setSelectedType(nullptr);
    m_table->clearTable();
    // Reloading stays off while selection and buttons are rebuilt and is turned on again just
    // before the refresh.
    m_table->disableReload();
    m_table->disableMore();
    for (std::size_t i = 0; i < m_bulletinTypes.size(); ++i) {
        // Buttons stand side by side without a gap: the third, at index 2, starts at x 160.
        auto button = std::make_shared<Button>(Rect{kButtonWidth * double(i), 0, kButtonWidth, 35});
        // The tag is the index into m_bulletinTypes, which bulletinTypeAction uses to find the
        // category again.
        button->setTag(static_cast<int>(i));
        button->setTitle(m_bulletinTypes[i]->name());
        button->setTitleColor(Color::fromRGB(52, 63, 84));
        button->setTitleFont(Font::systemFont(14));
        button->setBorder(0.5, Color::lightGrayColor());
        button->setCornerRadius(4);
        // The action captures a plain pointer because a shared one, held by the button's own
        // action, would keep the button alive forever.
        Button* raw = button.get();
        button->addAction(ControlEvent::TouchUpInside, [this, raw] { bulletinTypeAction(*raw); });
        m_typeContainer->addSubview(button);
        m_typeBtns.push_back(std::move(button));
    }
    if (!m_bulletinTypes.empty())
        m_table->setSelectedType(m_bulletinTypes.front());
    const Rect strip = m_typeContainer->frame();
    const double width = kButtonWidth * double(m_bulletinTypes.size());
    m_typeContainer->setContentSize(
        {width > m_typeContainer->contentSize().width ? width : strip.width + 1, strip.height});
    m_table->enableReload();
    m_table->refreshManually();
}

void BulletinViewController::bulletinTypeAction(const Button& button) {
    // A negative tag becomes a huge unsigned number and fails the range check. A tap on the
    // category already selected does nothing, so its list is not loaded again.
    const auto index = std::size_t(button.tag());
    if (index >= m_bulletinTypes.size() || m_bulletinTypes[index] == m_table->selectedType())
        return;
    // The earlier category's reply, still under way, would show under this one.
    m_table->cancel(false);
    m_table->clearTable();
    // Must come before the refresh, which reads the selected type to build its request.
    m_table->setSelectedType(m_bulletinTypes[index]);
    m_table->refreshManually();
}

void BulletinViewController::DidSelectItem(PXTableController&,
                                           const std::shared_ptr<PXTableBean>& item, IndexPath) {
    const auto bulletin = std::dynamic_pointer_cast<Bulletin>(item);
    if (!bulletin)
        return;
    auto page = std::make_shared<HtmlViewerController>();
    const auto& selected = m_table->selectedType();
    page->setTitleStr(selected ? selected->name() : std::string());
    // A path under the service comes as well as a complete address.
    const std::string& url = bulletin->newsUrl();
    // The prefix test looks at position 0 only. A url such as "news/1.html" is appended directly
    // to the main service base, while one that begins with "http" is used unchanged.
    const std::string address = url.rfind("http", 0) == 0 ? url : CampusPicture::serviceUrl(url);
    auto navigation = std::make_shared<NavigationController>(page);
    std::weak_ptr<HtmlViewerController> weak = page;
    // The page loads once it has been presented. The weak pointer keeps this callback from holding
    // the page, and if the page is gone by then nothing is loaded.
    presentViewController(navigation, true, [weak, address] {
        if (const auto shown = weak.lock())
            shown->loadUrlBuildingName(address, shown->titleStr());
    });
}
