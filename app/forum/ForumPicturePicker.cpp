/*
 * Gets one picture from the album or camera and hands it to a callback. choose shows the sheet,
 * pick presents the system picker with this object as delegate, and the delegate methods close the
 * picker and either call back or show a toast. The host is held by reference and must outlive this
 * object.
 */
#include "app/forum/ForumPicturePicker.h"

#include "PXLibrary/ImageAddition.h"
#include "app/ui/Dialog.h"
#include "platform/ui/ActionSheet.h"

#include <memory>
#include <vector>

ForumPicturePicker::ForumPicturePicker(platform::ViewController& host, double side, Picked picked)
    : m_host(host), m_side(side), m_picked(std::move(picked)) {}

void ForumPicturePicker::choose() {
    auto sheet =
        std::make_shared<platform::ActionSheet>(std::nullopt, nullptr, "取消", std::nullopt,
                                                std::vector<std::string>{"从相册选择", "拍照"});
    // Index 0 is the album and 1 the camera; another index does nothing. The handler holds a bare
    // this, so this object must still exist when the sheet is clicked.
    sheet->setClickHandler([this](int index) {
        if (index == 0)
            pick(platform::ImagePickerSourceType::PhotoLibrary);
        else if (index == 1)
            pick(platform::ImagePickerSourceType::Camera);
    });
    sheet->show();
}

void ForumPicturePicker::pick(platform::ImagePickerSourceType source) {
    // A source the device lacks, such as a missing camera, ends the choice without a message.
    if (!platform::ImagePickerController::isSourceTypeAvailable(source))
        return;
    auto picker = std::make_shared<platform::ImagePickerController>();
    picker->setSourceType(source);
    picker->setAllowsEditing(true);
    picker->setDelegate(this);
    m_host.presentViewController(picker, true);
}

void ForumPicturePicker::didFinishPickingImage(platform::ImagePickerController& picker,
                                               const platform::Image& image,
                                               const nlohmann::json&) {
    const auto square = ImageAddition::resizeImageTo(image, {m_side, m_side});
    std::string bytes = square.pngData();
    // JPEG at full quality is tried only when PNG gives no bytes; if both are empty, the callback
    // is not called.
    if (bytes.empty())
        bytes = square.jpegData(1.0);
    picker.dismissViewController(true);
    if (bytes.empty()) {
        Dialog::simpleToast(kUnusablePicture);
        return;
    }
    if (m_picked)
        m_picked(image, bytes);
}

void ForumPicturePicker::didFailPickingImage(platform::ImagePickerController& picker,
                                             const std::filesystem::path&) {
    picker.dismissViewController(true);
    Dialog::simpleToast(kUnusablePicture);
}
