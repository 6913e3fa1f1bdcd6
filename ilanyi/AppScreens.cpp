/*
 * Runs the registerAll() of each feature folder in turn, so that one call makes their screens
 * known. main() makes that call before it creates the delegate and launches, so registration is
 * complete when launch() starts.
 */
#include "ilanyi/AppScreens.h"

#include "UI/IM/screens/IMScreens.h"
#include "app/account/AccountScreens.h"
#include "app/alumni/AlumniScreens.h"
#include "app/anniversary/AnniversaryScreens.h"
#include "app/campus/CampusScreens.h"
#include "app/forum/ForumScreens.h"
#include "app/home/HomeScreens.h"
#include "app/settings/SettingsScreens.h"
#include "app/teaching/TeachingScreens.h"

void AppScreens::registerAll() {
    AccountScreens::registerAll();
    HomeScreens::registerAll();
    AlumniScreens::registerAll();
    IMScreens::registerAll();
    AnniversaryScreens::registerAll();
    SettingsScreens::registerAll();
    CampusScreens::registerAll();
    TeachingScreens::registerAll();
    ForumScreens::registerAll();
}
