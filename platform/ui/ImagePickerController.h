#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewController.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <optional>

namespace platform {

class ImagePickerController;

enum class ImagePickerSourceType { PhotoLibrary, Camera, SavedPhotosAlbum };

class ImagePickerControllerDelegate : public DelegateAnchor {
public:
    // editingInfo holds "originalFile" (the chosen file) and, when editing was allowed,
    // "cropRect" ([x, y, width, height] in points of the original picture).
    virtual void didFinishPickingImage(ImagePickerController& picker, const Image& image,
                                       const nlohmann::json& editingInfo) = 0;
    // Without an override the picker dismisses itself.
    virtual void imagePickerControllerDidCancel(ImagePickerController& picker);
    // The chosen file is no picture this machine can read (corrupt, another kind of file, too
    // large to decode). Without an override: as a cancel.
    virtual void didFailPickingImage(ImagePickerController& picker,
                                     const std::filesystem::path& file);
};

// The stand-in of the platform's image picker: once on screen it opens a file chooser for
// pictures (this machine has no camera). A chosen picture that decodes goes to the delegate, cut
// to the centred square when editing is allowed (as the platform's editor proposes); closing the
// chooser cancels; a file that is no picture is told to the delegate. Tests queue answers instead
// of the chooser.
class ImagePickerController final : public ViewController {
public:
    ImagePickerController();
    ~ImagePickerController() override;

    static bool isSourceTypeAvailable(ImagePickerSourceType type);

    ImagePickerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(ImagePickerSourceType type) { m_sourceType = type; }
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate = delegate; }

    // As if the user chose the file, or closed the chooser.
    void pickFile(const std::filesystem::path& file);
    void cancelPicking();

    // Answers for the next pickers shown, in order (nullopt: the user closes the chooser).
    static void queueAnswer(std::optional<std::filesystem::path> file);
    static void clearAnswers();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    struct Chooser;
    std::unique_ptr<Chooser> m_chooser;
    ImagePickerSourceType m_sourceType = ImagePickerSourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    bool m_done = false;
    DelegateRef<ImagePickerControllerDelegate> m_delegate;
    static std::deque<std::optional<std::filesystem::path>>& answers();
};

} // namespace platform
