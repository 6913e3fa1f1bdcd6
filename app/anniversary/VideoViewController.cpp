/*
 * Requests the list of videos when the view loads, collects the reply in m_tableData and lets the
 * collection view draw from it. The controller is its own data source, layout delegate and network
 * delegate, so a good reply leads to reloadData, after which the view asks it for counts and
 * cells. Tapping a cell hands that video's play path to a new PlayViewController.
 */
#include "app/anniversary/VideoViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "PXLibrary/TableRows.h"
#include "app/anniversary/PlayViewController.h"
#include "app/anniversary/VideoCell.h"
#include "app/api/CVNetworkManager.h"
#include "app/api/ReqType.h"
#include "app/model/Video.h"
#include "app/ui/Dialog.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusBar.h"

VideoViewController::VideoViewController() {
    setTitle("校庆视频");
}

VideoViewController::~VideoViewController() = default;

void VideoViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    auto layout = std::make_shared<platform::CollectionViewFlowLayout>();
    layout->setItemSize(VideoCell::kSize);
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    m_collectionView = std::make_shared<platform::CollectionView>(view()->bounds(), layout);
    m_collectionView->setName("collectionView");
    m_collectionView->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    m_collectionView->setBackgroundColor(platform::Color::clearColor());
    // The class has to be registered before cellForItemAtIndexPath dequeues under the same
    // identifier.
    m_collectionView->registerClass<VideoCell>(VideoCell::kReuseIdentifier);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    view()->addSubview(m_collectionView);
    // networkFinished appends and never clears, so the list starts empty here; otherwise a second
    // load would show the videos twice.
    m_tableData.clear();
    gNetworkManager().getVideo("0", this);
    if (waitProgress())
        waitProgress()->showProgress(*this);
}

void VideoViewController::viewWillAppear(bool animated) {
    QZBaseViewController::viewWillAppear(animated);
    if (auto* navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);
    platform::StatusBar::setHidden(false);
}

void VideoViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    // Hidden before the reply is judged, so that an empty or unfit one also ends the wait.
    if (waitProgress())
        waitProgress()->hideProgress();
    if (!header || reqTypeOf(*header) != ReqType::Video)
        return;
    const auto* videos = header->dataList<Video>();
    if (!videos || videos->empty())
        return;
    // Null entries are left out here, which lets the cell and selection methods dereference a row
    // without a check.
    for (const auto& video : *videos)
        if (video)
            m_tableData.push_back(video);
    m_collectionView->reloadData();
}

void VideoViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    if (waitProgress())
        waitProgress()->hideProgress();
}

int VideoViewController::numberOfItemsInSection(platform::CollectionView&, int) {
    return static_cast<int>(m_tableData.size());
}

std::shared_ptr<platform::CollectionViewCell>
VideoViewController::cellForItemAtIndexPath(platform::CollectionView& collectionView,
                                            platform::IndexPath indexPath) {
    // The cast gives null for a cell of another class, and that null is returned as it is.
    auto cell =
        std::dynamic_pointer_cast<VideoCell>(collectionView.dequeueReusableCellWithReuseIdentifier(
            VideoCell::kReuseIdentifier, indexPath));
    if (cell && rowIndex(indexPath) < m_tableData.size())
        cell->reloadContent(*m_tableData[indexPath.row]);
    return cell;
}

platform::EdgeInsets
VideoViewController::insetForSectionAtIndex(platform::CollectionView&,
                                            platform::CollectionViewFlowLayout&, int) {
    return {5, 10, 5, 10};
}

void VideoViewController::didSelectItemAtIndexPath(platform::CollectionView&,
                                                   platform::IndexPath indexPath) {
    // Without this bound a row beyond the list would read past the end of the vector.
    if (rowIndex(indexPath) >= m_tableData.size())
        return;
    auto player = std::make_shared<PlayViewController>();
    player->setRtspUrl(m_tableData[indexPath.row]->playPath());
    if (auto* navigation = navigationController())
        navigation->pushViewController(player, true);
}
