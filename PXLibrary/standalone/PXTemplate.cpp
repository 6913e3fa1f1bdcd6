/*
 * Supplies fixed answers for table, picker, alert and image picker callbacks, without any state.
 * Zero rows make the table and the picker wheel empty, so the cell and title answers matter only
 * once a subclass supplies rows.
 */
#include "PXLibrary/standalone/PXTemplate.h"

namespace {
constexpr double kPickerWidth = 320;
constexpr double kPickerRowHeight = 30;
} // namespace

int PXTemplate::numberOfRowsInSection(platform::TableView&, int) {
    return 0;
}

std::shared_ptr<platform::TableViewCell> PXTemplate::cellForRowAtIndexPath(platform::TableView&,
                                                                           platform::IndexPath) {
    // Goes together with the row count of 0; a subclass that returns rows must also return real
    // cells.
    return nullptr;
}

double PXTemplate::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
    return 0;
}

double PXTemplate::heightForHeaderInSection(platform::TableView&, int) {
    return 0;
}

double PXTemplate::heightForFooterInSection(platform::TableView&, int) {
    return 0;
}

int PXTemplate::numberOfComponentsInPickerView(platform::PickerView&) {
    // One wheel exists even though it has no rows, so a subclass can fill it by overriding the row
    // count and the title.
    return 1;
}

int PXTemplate::numberOfRowsInComponent(platform::PickerView&, int) {
    return 0;
}

std::string PXTemplate::titleForRow(platform::PickerView&, int, int) {
    // The same text for whichever row and wheel is asked.
    return "hello";
}

double PXTemplate::widthForComponent(platform::PickerView&, int) const {
    return kPickerWidth;
}

double PXTemplate::rowHeightForComponent(platform::PickerView&, int) const {
    return kPickerRowHeight;
}

// An empty body lets subclasses override just the events they need.
void PXTemplate::clickedButtonAtIndex(platform::AlertOverlay&, int) {}

void PXTemplate::didFinishPickingImage(platform::ImagePickerController&, const platform::Image&,
                                       const nlohmann::json&) {}

void PXTemplate::imagePickerControllerDidCancel(platform::ImagePickerController&) {}
