/*
 * Shows a prompt and, once on screen, gets one answer: from the queue if one waits there, as a
 * cancel if the source is not available, or else from a file dialog. These answers go through the
 * run loop to pickFile() or cancelPicking(), and m_done lets only the first one reach the
 * delegate. The delegate's default methods treat a failure as a cancel, and a cancel as a
 * dismissal.
 */
#include "platform/ui/ImagePickerController.h"

#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/ui/Label.h"

#include <QFileDialog>

#include <algorithm>

namespace platform {

struct ImagePickerController::Chooser {
    std::unique_ptr<QFileDialog> dialog;
};

void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController& picker) {
    picker.dismissViewController(true);
}

void ImagePickerControllerDelegate::didFailPickingImage(ImagePickerController& picker,
                                                        const std::filesystem::path&) {
    imagePickerControllerDidCancel(picker);
}

ImagePickerController::ImagePickerController() : m_chooser(std::make_unique<Chooser>()) {}

// Defaulted here, where Chooser is a complete type, as unique_ptr needs that to delete it.
ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType type) {
    return type != ImagePickerSourceType::Camera;
}

// One queue for all pickers; each one that appears takes a single answer from its front.
std::deque<std::optional<std::filesystem::path>>& ImagePickerController::answers() {
    static std::deque<std::optional<std::filesystem::path>> queue;
    return queue;
}

void ImagePickerController::queueAnswer(std::optional<std::filesystem::path> file) {
    answers().push_back(std::move(file));
}

void ImagePickerController::clearAnswers() {
    answers().clear();
}

void ImagePickerController::viewDidLoad() {
    auto& root = view();
    root->setBackgroundColor(Color::whiteColor());
    auto label = std::make_shared<Label>(Rect{0, 200, root->frame().width, 30});
    label->setName("imagePickerPrompt");
    label->setText("请选择图片");
    label->setTextAlignment(TextAlignment::Center);
    root->addSubview(label);
}

void ImagePickerController::viewDidAppear(bool) {
    // The view can appear more than once; a picker that has finished or has its dialog open must
    // not ask again.
    if (m_done || m_chooser->dialog)
        return;
    std::weak_ptr<ViewController> weak = weak_from_this();
    // Hands the action to the run loop instead of calling the delegate from within viewDidAppear()
    // or a signal of the dialog, which the delegate may bring to an end by dismissing the picker.
    // The weak pointer turns the action into nothing if the picker is gone by then.
    auto answer = [weak](auto act) {
        RunLoop::post([weak, act] {
            if (auto self = std::static_pointer_cast<ImagePickerController>(weak.lock()))
                act(*self);
        });
    };
    // Looked at before the source type, so a queued answer also serves a picker set to the camera.
    if (!answers().empty()) {
        auto next = answers().front();
        answers().pop_front();
        if (next)
            answer([file = *next](ImagePickerController& p) { p.pickFile(file); });
        else
            answer([](ImagePickerController& p) { p.cancelPicking(); });
        return;
    }
    if (!isSourceTypeAvailable(m_sourceType)) {
        answer([](ImagePickerController& p) { p.cancelPicking(); });
        return;
    }
    m_chooser->dialog = std::make_unique<QFileDialog>(nullptr, QStringLiteral("选择图片"));
    auto* dialog = m_chooser->dialog.get();
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("图片 (*.png *.jpg *.jpeg *.gif)"));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString& file) {
        answer([path = std::filesystem::path(file.toStdString())](ImagePickerController& p) {
            p.pickFile(path);
        });
    });
    QObject::connect(dialog, &QDialog::rejected, dialog,
                     [answer] { answer([](ImagePickerController& p) { p.cancelPicking(); }); });
    // open() returns without waiting for the user, so the dialog has to live on in m_chooser.
    dialog->open();
}

void ImagePickerController::pickFile(const std::filesystem::path& file) {
    if (m_done)
        return;
    const Image image = Image::fromFile(file);
    if (image.isNull()) {
        Log::debug("The chosen file is no picture: " + file.string());
        // Set before the delegate is told, so that a call back into the picker from there does
        // nothing.
        m_done = true;
        auto keep = shared_from_this();
        if (auto* delegate = m_delegate.get())
            delegate->didFailPickingImage(*this, file);
        return;
    }
    m_done = true;
    // Keeps the picker alive if the delegate drops the last reference to it during the call; this
    // needs a picker owned by a shared_ptr.
    auto keep = shared_from_this();
    nlohmann::json info = {{"originalFile", file.string()}};
    Image result = image;
    if (m_allowsEditing) {
        const Size s = image.size();
        const double side = std::min(s.width, s.height);
        // The largest centred square, in points: a picture of 300 × 200 gives a side of 200 at
        // (50, 0).
        const Rect crop{(s.width - side) / 2, (s.height - side) / 2, side, side};
        result = image.cropped(crop);
        info["cropRect"] = {crop.x, crop.y, crop.width, crop.height};
    }
    if (auto* delegate = m_delegate.get())
        delegate->didFinishPickingImage(*this, result, info);
}

void ImagePickerController::cancelPicking() {
    if (m_done)
        return;
    m_done = true;
    auto keep = shared_from_this();
    if (auto* delegate = m_delegate.get())
        delegate->imagePickerControllerDidCancel(*this);
}

} // namespace platform
