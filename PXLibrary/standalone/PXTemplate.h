#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

#include <memory>
#include <string>

// Neutral answers to every delegate question, a starting point for new screens: an empty table
// of one section with no heights, one empty picker wheel, and handlers that do nothing. Text
// field and text view questions keep their default yes.
class PXTemplate : public platform::TableViewDataSource,
                   public platform::TableViewDelegate,
                   public platform::PickerViewDataSource,
                   public platform::PickerViewDelegate,
                   public platform::AlertViewDelegate,
                   public platform::ImagePickerControllerDelegate,
                   public platform::TextFieldDelegate,
                   public platform::TextViewDelegate {
public:
    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    double heightForRowAtIndexPath(platform::TableView& tableView,
                                   platform::IndexPath indexPath) override;
    double heightForHeaderInSection(platform::TableView& tableView, int section) override;
    double heightForFooterInSection(platform::TableView& tableView, int section) override;

    int numberOfComponentsInPickerView(platform::PickerView& pickerView) override;
    int numberOfRowsInComponent(platform::PickerView& pickerView, int component) override;
    std::string titleForRow(platform::PickerView& pickerView, int row, int component) override;
    // A wheel's width and its rows' height, in points.
    double widthForComponent(platform::PickerView& pickerView, int component) const;
    double rowHeightForComponent(platform::PickerView& pickerView, int component) const;

    void clickedButtonAtIndex(platform::AlertOverlay& alert, int buttonIndex) override;

    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::Image& image,
                               const nlohmann::json& editingInfo) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override;
};
