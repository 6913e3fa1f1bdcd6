/*
 * Turns the shared fee form into the water one purely through the settings passed to the base
 * constructor.
 */
#include "Oscava/fees/WaterViewController.h"

#include "Oscava/fees/WaterBuildTypeView.h"
#include "Oscava/fees/WaterFareSchoolTypeView.h"
#include "Oscava/fees/WaterFareTypeView.h"

namespace oscava {

// The pickers are handed over as functions, so constructing this form creates none of them. Each
// call makes a new picker, returned as the base type the shared form works with.
WaterViewController::WaterViewController()
    : FeeFormViewController({
          .title = "交水费",
          .payPath = "/Api/WaterFee/DoPay",
          .payTag = 47,
          .unitDisclosure = false,
          .typeView = []() -> std::shared_ptr<FareTypeView> {
              return std::make_shared<WaterFareTypeView>();
          },
          .schoolTypeView = []() -> std::shared_ptr<SchoolTypeView> {
              return std::make_shared<WaterFareSchoolTypeView>();
          },
          .buildTypeView = []() -> std::shared_ptr<BuildListView> {
              return std::make_shared<WaterBuildTypeView>();
          },
      }) {}

} // namespace oscava
