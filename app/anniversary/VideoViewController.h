/*
 * Declares a screen that serves as data source and delegate of its own collection view and
 * receives the network replies that fill it. The data source answers from m_tableData alone, so a
 * change to that list has to be followed by a reload of the view.
 */
#pragma once

#include "app/base/QZBaseViewController.h"
#include "platform/ui/CollectionView.h"

#include <memory>
#include <vector>

class Video;

// "校庆视频": the anniversary videos as a grid of still pictures with titles; a video opens the
// stream player.
class VideoViewController final : public QZBaseViewController,
                                  public platform::CollectionViewDataSource,
                                  public platform::CollectionViewDelegateFlowLayout {
public:
    VideoViewController();
    ~VideoViewController() override;

    const std::vector<std::shared_ptr<Video>>& tableData() const { return m_tableData; }
    const std::shared_ptr<platform::CollectionView>& collectionView() const {
        return m_collectionView;
    }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

    int numberOfItemsInSection(platform::CollectionView& collectionView, int section) override;
    std::shared_ptr<platform::CollectionViewCell>
    cellForItemAtIndexPath(platform::CollectionView& collectionView,
                           platform::IndexPath indexPath) override;
    platform::EdgeInsets insetForSectionAtIndex(platform::CollectionView& collectionView,
                                                platform::CollectionViewFlowLayout& layout,
                                                int section) override;
    void didSelectItemAtIndexPath(platform::CollectionView& collectionView,
                                  platform::IndexPath indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    // Null until viewDidLoad builds it. networkFinished uses it unchecked, which holds because
    // viewDidLoad sends the request after creating the view.
    std::shared_ptr<platform::CollectionView> m_collectionView;
    // The position of a video equals the row of its item, and networkFinished lets no null
    // pointers in.
    std::vector<std::shared_ptr<Video>> m_tableData;
};
