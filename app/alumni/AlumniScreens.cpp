#include "app/alumni/AlumniScreens.h"

#include "app/alumni/DonateViewController.h"
#include "app/alumni/MyDonateViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void AlumniScreens::registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::ScreenFactory::add<DonateViewController>("DonateViewController");
        platform::ScreenFactory::add<MyDonateViewController>("MyDonateViewController");
    });
}
