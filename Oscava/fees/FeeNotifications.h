#pragma once

namespace oscava {

// The names under which the fee pickers tell the fee form on screen what happened.
struct FeeNotifications final {
    // A pay type chosen (the first one as soon as the list arrives); object: HttpDataItem.
    static constexpr const char* kTypeTapped = "powerFareTypeViewTapped";
    // The pay-type list holds exactly one entry; no object.
    static constexpr const char* kTypeIsOnly = "IsOnlyWithpowerFareTypeViewTapped";
    // A campus tapped; object: HttpDataItem.
    static constexpr const char* kSchoolTapped = "powerFareSchoolTypeViewTapped";
    // A campus list shown; object: FeeRows.
    static constexpr const char* kSchoolListShown = "powerFareSchoolTypeViewToNoOneTapped";
    // A building tapped; object: HttpDataItem.
    static constexpr const char* kBuildTapped = "buildTypeViewTapped";
    // A building list shown; object: FeeRows.
    static constexpr const char* kBuildListShown = "buildTypeViewToNoOneTapped";
    // The card server lists no building for the campus; no object.
    static constexpr const char* kBuildIsNull = "postNotificationBuldTypeIsNull";
    // A unit tapped; object: std::string "0" to "4".
    static constexpr const char* kUnitTapped = "unitTypeViewTapped";
    // What the base picker posts; nothing observes it.
    static constexpr const char* kDepartmentTapped = "departmentViewTapped";
};

} // namespace oscava
