#pragma once

#include "PXLibrary/PXTableCell.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class Label;
struct Rect;
} // namespace platform

// A sub-department row: its name in bold, then views for its numbers, each phone number with a
// button that dials it. Subclasses lay the numbers out.
class DepartmentNumbersCell : public PXTableCell {
public:
    // Dials the number of the button, if it is one of this row's.
    void doCallAction(const platform::Button& button);

    const std::vector<std::shared_ptr<platform::Button>>& callButtons() const {
        return m_callButtons;
    }

protected:
    DepartmentNumbersCell(const char* layoutName, const char* nameOutlet,
                          const platform::Rect& nameFrame);

    const std::shared_ptr<platform::Label>& nameView() const { return m_name; }
    // A number's label: clear, grey text; a tap on it goes to the view below.
    static std::shared_ptr<platform::Label> numberLabel(const platform::Rect& frame,
                                                        const std::string& text, double fontSize);
    // Removes the views of the numbers shown before.
    void clearNumbers();
    // A view of the numbers, in the content view.
    void addNumberView(const std::shared_ptr<platform::View>& view);
    // The button dials number when tapped; it goes where the subclass put it.
    void addCallButton(const std::shared_ptr<platform::Button>& button, const std::string& number);

private:
    std::shared_ptr<platform::Label> m_name;
    std::vector<std::shared_ptr<platform::View>> m_numberViews;
    std::vector<std::shared_ptr<platform::Button>> m_callButtons;
    std::vector<std::string> m_numbers; // by button
};
