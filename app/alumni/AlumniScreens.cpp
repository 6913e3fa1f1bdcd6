/*
 * Fills the screen factory with the alumni and donation screens, so that other code can open them
 * by a string without including their headers. The alumni home screen depends on this: its menu
 * asks the factory for three of these names, and where the factory returns nothing, it pushes
 * nothing. Registration therefore has to run before the first such lookup.
 */
#include "app/alumni/AlumniScreens.h"

#include "app/alumni/AddAlumnsViewController.h"
#include "app/alumni/AddClassmateViewController.h"
#include "app/alumni/AddGroupViewController.h"
#include "app/alumni/AlumnusViewController.h"
#include "app/alumni/AlumunsDetialViewController.h"
#include "app/alumni/CreatClassViewController.h"
#include "app/alumni/DonateViewController.h"
#include "app/alumni/GroupDetialViewController.h"
#include "app/alumni/MyDonateViewController.h"
#include "app/alumni/UserInfoViewController.h"
#include "app/alumni/numberViewController.h"
#include "platform/ui/ScreenFactory.h"

#include <mutex>

void AlumniScreens::registerAll() {
    // The flag is shared by all calls: the first one registers, concurrent ones wait for it to
    // finish, and later ones return at once.
    static std::once_flag once;
    std::call_once(once, [] {
        // Each string is the lookup key and must match the caller's spelling exactly; the compiler
        // cannot notice a mismatch between the two.
        platform::ScreenFactory::add<DonateViewController>("DonateViewController");
        platform::ScreenFactory::add<MyDonateViewController>("MyDonateViewController");
        platform::ScreenFactory::add<AlumnusViewController>("AlumnusViewController");
        platform::ScreenFactory::add<AddAlumnsViewController>("AddAlumnsViewController");
        platform::ScreenFactory::add<AlumunsDetialViewController>("AlumunsDetialViewController");
        platform::ScreenFactory::add<numberViewController>("numberViewController");
        platform::ScreenFactory::add<UserInfoViewController>("UserInfoViewController");
        platform::ScreenFactory::add<AddGroupViewController>("AddGroupViewController");
        platform::ScreenFactory::add<GroupDetialViewController>("GroupDetialViewController");
        platform::ScreenFactory::add<CreatClassViewController>("CreatClassViewController");
        platform::ScreenFactory::add<AddClassmateViewController>("AddClassmateViewController");
    });
}
