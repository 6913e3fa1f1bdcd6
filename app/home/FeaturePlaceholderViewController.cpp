/*
 * Shows its own title in a centred label and nothing more; the class name it receives is only
 * stored.
 */
#include "app/home/FeaturePlaceholderViewController.h"

#include "platform/ui/Label.h"

#include <memory>

FeaturePlaceholderViewController::FeaturePlaceholderViewController(std::string featureClass,
                                                                   const std::string& title)
    : m_featureClass(std::move(featureClass)) {
    setTitle(title);
}

void FeaturePlaceholderViewController::viewDidLoad() {
    QZBaseViewController::viewDidLoad();
    auto label = std::make_shared<platform::Label>(platform::Rect{0, 160, 320, 40});
    label->setName("featureTitle");
    // Read when the view loads, so a title changed after construction is the one shown.
    label->setText(title());
    label->setTextAlignment(platform::TextAlignment::Center);
    // Lets the label follow the view's width, which keeps the text centred on views wider than
    // 320.
    label->setAutoresizingMask(platform::FlexibleWidth);
    view()->addSubview(label);
}
