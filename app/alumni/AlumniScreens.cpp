#include "app/alumni/AlumniScreens.h"

#include "app/alumni/AddAlumnsViewController.h"
#include "app/alumni/AlumnusViewController.h"
#include "app/alumni/AlumunsDetialViewController.h"
#include "app/alumni/DonateViewController.h"
#include "app/alumni/MyDonateViewController.h"
#include "app/alumni/UserInfoViewController.h"
#include "app/alumni/numberViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void AlumniScreens::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ScreenFactory::add<DonateViewController>("DonateViewController");
        platform::ScreenFactory::add<MyDonateViewController>("MyDonateViewController");
        platform::ScreenFactory::add<AlumnusViewController>("AlumnusViewController");
        platform::ScreenFactory::add<AddAlumnsViewController>("AddAlumnsViewController");
        platform::ScreenFactory::add<AlumunsDetialViewController>("AlumunsDetialViewController");
        platform::ScreenFactory::add<numberViewController>("numberViewController");
        platform::ScreenFactory::add<UserInfoViewController>("UserInfoViewController");
    });
}
