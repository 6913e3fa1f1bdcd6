#pragma once

#include "platform/ui/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class TextField;
class View;
} // namespace platform

// A search form of the alumni screens: rows of a caption and a choice or a field in a framed
// box, the button "查询" 10 points under it, on a white view as wide as the screen that ends 10
// points below the button.
class SearchForm final {
public:
    static constexpr const char* kNothingChosen = "未选择";

    SearchForm(double width, double boxHeight, int rows);

    const std::shared_ptr<platform::View>& view() const { return m_view; }
    const std::shared_ptr<platform::Button>& queryButton() const { return m_queryButton; }
    double height() const;

    // A caption 70 points wide in row and a choice button from x to the box's right edge.
    std::shared_ptr<platform::Button> addChoice(int row, const std::string& caption,
                                                const std::string& name, double x,
                                                std::function<void()> action);
    // A caption 70 by 21 points, 10 points below the row's top, and a text field from x 70.
    std::shared_ptr<platform::TextField> addField(int row, const std::string& caption,
                                                  const std::string& name,
                                                  const std::string& placeholder);

    // What a choice button shows: the choice, or "未选择" before one is made.
    static void showChoice(platform::Button& button, const std::string& choice);

private:
    platform::Rect rowFrame(int row) const;

    std::shared_ptr<platform::View> m_view;
    std::shared_ptr<platform::View> m_box;
    std::shared_ptr<platform::Button> m_queryButton;
    int m_rows;
};
