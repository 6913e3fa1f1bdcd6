#pragma once

#include "platform/ui/ImagePickerController.h"

#include <functional>
#include <string>

// One picture for a topic or a comment: chosen from the album or taken with the camera,
// presented over a screen, handed back square at side points and encoded (PNG, else JPEG).
class ForumPicturePicker final : public platform::ImagePickerControllerDelegate {
public:
    using Picked = std::function<void(const platform::Image& image, const std::string& bytes)>;

    ForumPicturePicker(platform::ViewController& host, double side, Picked picked);

    // The sheet "从相册选择" / "拍照" / "取消".
    void choose();
    void pick(platform::ImagePickerSourceType source);

    void didFinishPickingImage(platform::ImagePickerController& picker,
                               const platform::Image& image,
                               const nlohmann::json& editingInfo) override;
    void didFailPickingImage(platform::ImagePickerController& picker,
                             const std::filesystem::path& file) override;

    static constexpr const char* kUnusablePicture = "无法读取所选图片，请换一张";

private:
    platform::ViewController& m_host;
    double m_side;
    Picked m_picked;
};
