#pragma once

#include "PXLibrary/SignedInScreen.h"
#include "PXLibrary/WriteAction.h"
#include "app/settings/ChoiceListViewController.h"

#include <string>

// The cities of one province ("省份" → a province's name): a chosen city becomes the profile's
// region, and the stack returns to the profile once it is saved.
class CityViewController final : public ChoiceListViewController, public SignedInScreen {
public:
    CityViewController();
    ~CityViewController() override;

    const std::string& areaId() const { return m_areaId; }
    void setAreaId(std::string areaId) { m_areaId = std::move(areaId); }
    const std::string& areaName() const { return m_areaName; }
    void setAreaName(std::string areaName) { m_areaName = std::move(areaName); }

    void networkFinished(const std::shared_ptr<NetworkHeader>& header) override;
    void networkFailed(const std::shared_ptr<NetworkHeader>& header) override;

protected:
    void viewDidLoad() override;
    void didChoose(std::size_t row, const Choice& choice) override;

private:
    std::string m_areaId;
    std::string m_areaName;
    WriteAction m_saving; // taps do nothing while it is pending
};
