/*
 * Turns the shared fee form into the electricity one purely through the settings passed to the
 * base constructor.
 */
#include "Oscava/fees/PowerFareViewController.h"

#include "Oscava/fees/BuildTypeView.h"
#include "Oscava/fees/PowerFareSchoolTypeView.h"
#include "Oscava/fees/PowerFareTypeView.h"

namespace oscava {

// Each picker comes from a function that makes a new object and returns it as its base type, so
// the shared form needs no knowledge of the electricity classes.
PowerFareViewController::PowerFareViewController()
    : FeeFormViewController({
          .title = "交电费",
          .payPath = "/Api/PowerFee/DoPay",
          .payTag = 22,
          .unitDisclosure = true,
          .typeView = []() -> std::shared_ptr<FareTypeView> {
              return std::make_shared<PowerFareTypeView>();
          },
          .schoolTypeView = []() -> std::shared_ptr<SchoolTypeView> {
              return std::make_shared<PowerFareSchoolTypeView>();
          },
          .buildTypeView = []() -> std::shared_ptr<BuildListView> {
              return std::make_shared<BuildTypeView>();
          },
      }) {}

} // namespace oscava
