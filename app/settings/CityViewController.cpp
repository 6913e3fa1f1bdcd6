/*
 * Loads the cities of one province and saves the tapped one as the user's district. Both requests
 * report to networkFinished, which tells them apart by type: the city reply fills the list, the
 * save reply returns to the profile. The area id and name must be set before the view loads.
 */
#include "app/settings/CityViewController.h"

#include "PXLibrary/NetworkHeader.h"
#include "app/api/CVNetworkManager.h"
#include "app/ui/Dialog.h"
#include "app/state/User.h"
#include "app/settings/ProfileViewController.h"
#include "app/settings/SettingsChoices.h"
#include "app/shell/SignInPrompt.h"

CityViewController::CityViewController() = default;

CityViewController::~CityViewController() = default;

void CityViewController::viewDidLoad() {
    ChoiceListViewController::viewDidLoad();
    setTitle(m_areaName);
    const auto user = SignInPrompt::signedInUser();
    // Leaves the list empty: the request needs a user id, and nothing here retries it after a
    // sign-in.
    if (!user) {
        SignInPrompt::show();
        return;
    }
    waitProgress()->showProgress(*this);
    gNetworkManager().getCity(user->userId(), m_areaId, this);
}

void CityViewController::didChoose(std::size_t, const Choice& choice) {
    // A second tap while a save is under way would send a competing value for the same key.
    if (m_saving.isPending())
        return;
    const auto user = SignInPrompt::signedInUser();
    if (!user) {
        SignInPrompt::show();
        return;
    }
    // Sends the entry's id, not the name shown. Tracking the request is what makes the check above
    // hold.
    m_saving.track(gNetworkManager().editProfile(user->userId(), "districtId", choice.id, this));
}

void CityViewController::networkFinished(const std::shared_ptr<NetworkHeader>& header) {
    switch (reqTypeOf(*header)) {
    case ReqType::City:
        waitProgress()->hideProgress();
        addChoices(SettingsChoices::areas(*header));
        break;
    case ReqType::EditProfile:
        // Goes back to the profile itself and not one step, as the province list lies in between.
        ProfileViewController::returnTo(*this);
        break;
    default:
        break;
    }
}

void CityViewController::networkFailed(const std::shared_ptr<NetworkHeader>&) {
    waitProgress()->hideProgress();
}
