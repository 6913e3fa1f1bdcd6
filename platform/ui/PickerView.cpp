/*
 * Builds one Wheel per component and fills it with the delegate's titles, as many as the data
 * source has rows. The labels then hold the titles, so later questions about rows are answered
 * from the wheels without asking the source again. A touch moves a wheel's labels, settles in
 * select() and goes through wheelSettled() to the delegate, while selectRow() turns the wheel
 * without telling it. Setting the source or the delegate loads nothing; reloadAllComponents() has
 * to follow.
 */
#include "platform/ui/PickerView.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Vertical travel, in points, below which a touch counts as a tap and not as a drag.
constexpr double kTapSlop = 6;
}

// One wheel: a label per row, moved so that the chosen row sits in the middle band.
class PickerView::Wheel final : public View {
public:
    Wheel(PickerView& owner, int component) : m_owner(owner), m_component(component) {
        setClipsToBounds(true);
    }

    // Replaces all labels but keeps the chosen index, clamped to the new rows: with row 5 chosen
    // and three titles given, row 2 is chosen. With no titles the index becomes 0 and selected()
    // answers -1.
    void setTitles(std::vector<std::string> titles) {
        for (auto& label : m_labels)
            label->removeFromSuperview();
        m_labels.clear();
        for (auto& title : titles) {
            auto label = std::make_shared<Label>();
            label->setText(title);
            label->setFont(Font::systemFont(18));
            label->setTextAlignment(TextAlignment::Center);
            addSubview(label);
            m_labels.push_back(label);
        }
        m_selected = std::clamp(m_selected, 0, std::max(0, int(m_labels.size()) - 1));
        place(false);
    }

    int rowCount() const { return int(m_labels.size()); }
    int selected() const { return m_labels.empty() ? -1 : m_selected; }
    std::string title(int row) const {
        return row >= 0 && row < rowCount() ? m_labels[std::size_t(row)]->text() : std::string();
    }

    // Ends any drag as well, so the labels come to rest exactly on a row. The owner is not told
    // from here; touchEnded() does that.
    void select(int row, bool animated) {
        if (m_labels.empty())
            return;
        m_selected = std::clamp(row, 0, rowCount() - 1);
        m_drag = 0;
        place(animated);
    }

    void place(bool animated) {
        auto apply = [this] {
            // The top of the middle band: in a wheel 216 high, 108 - 16 = 92. The chosen row lies
            // there, the next one at 124, and all are shifted by the drag.
            const double middle = frame().height / 2 - kRowHeight / 2;
            for (std::size_t i = 0; i < m_labels.size(); ++i) {
                const double y = middle + (double(i) - m_selected) * kRowHeight + m_drag;
                m_labels[i]->setFrame({0, y, frame().width, kRowHeight});
                m_labels[i]->setTextColor(int(i) == m_selected ? Color::blackColor()
                                                               : Color::withWhite(0.6));
            }
        };
        if (animated)
            View::animate(0.2, apply);
        else
            apply();
    }

protected:
    bool touchBegan(Point point) override {
        m_startY = point.y;
        m_drag = 0;
        return true;
    }
    void touchMoved(Point point) override {
        m_drag = point.y - m_startY;
        place(false);
    }
    void touchEnded(Point point) override {
        if (m_labels.empty())
            return;
        const double moved = point.y - m_startY;
        int row = m_selected;
        // A tap counts rows from the middle: at y = 150 of 216, 42 / 32 rounds to 1, the next row.
        // A drag goes against the finger: 70 points up is -70 / 32, rounded to -2, so the choice
        // moves two rows on.
        if (std::abs(moved) < kTapSlop)
            row += int(std::lround((point.y - frame().height / 2) / kRowHeight));
        else
            row -= int(std::lround(moved / kRowHeight));
        select(row, true);
        // Passes m_selected and not row, because select() has clamped it. The call comes even when
        // the wheel settles on the row it already had.
        m_owner.wheelSettled(m_component, m_selected);
    }
    // Goes back to the row chosen before the touch and reports nothing.
    void touchCancelled() override { select(m_selected, true); }
    void layoutSubviews() override { place(false); }

private:
    PickerView& m_owner;
    int m_component;
    std::vector<std::shared_ptr<Label>> m_labels;
    int m_selected = 0;
    double m_startY = 0;
    double m_drag = 0;
};

PickerView::PickerView(const Rect& frame) : View(frame) {
    setBackgroundColor(Color::whiteColor());
    setName("pickerView");
}

PickerView::~PickerView() = default;

void PickerView::reloadAllComponents() {
    auto* source = m_dataSource.get();
    const int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Wheels are dropped and added at the end, so the remaining ones keep their choice and each
    // wheel's component number stays equal to its index.
    while (int(m_wheels.size()) > count) {
        m_wheels.back()->removeFromSuperview();
        m_wheels.pop_back();
    }
    while (int(m_wheels.size()) < count) {
        auto wheel = std::make_shared<Wheel>(*this, int(m_wheels.size()));
        wheel->setName("pickerComponent" + std::to_string(m_wheels.size()));
        addSubview(wheel);
        m_wheels.push_back(wheel);
    }
    // Comes before the titles, so that setTitles() places the labels by the wheel's new size.
    placeWheels();
    for (int c = 0; c < count; ++c)
        reloadComponent(c);
}

void PickerView::reloadComponent(int component) {
    if (component < 0 || component >= numberOfComponents())
        return;
    std::vector<std::string> titles;
    auto* source = m_dataSource.get();
    const int rows = source ? std::max(0, source->numberOfRowsInComponent(*this, component)) : 0;
    for (int r = 0; r < rows; ++r) {
        auto* delegate = m_delegate.get(); // the call before may have let it go
        // A row without a delegate still counts; it gets an empty title.
        titles.push_back(delegate ? delegate->titleForRow(*this, r, component) : std::string());
    }
    m_wheels[std::size_t(component)]->setTitles(std::move(titles));
}

int PickerView::numberOfRowsInComponent(int component) const {
    return component >= 0 && component < numberOfComponents()
               ? m_wheels[std::size_t(component)]->rowCount()
               : 0;
}

std::string PickerView::titleForRow(int row, int component) const {
    return component >= 0 && component < numberOfComponents()
               ? m_wheels[std::size_t(component)]->title(row)
               : std::string();
}

void PickerView::selectRow(int row, int component, bool animated) {
    if (component >= 0 && component < numberOfComponents())
        m_wheels[std::size_t(component)]->select(row, animated);
}

int PickerView::selectedRowInComponent(int component) const {
    return component >= 0 && component < numberOfComponents()
               ? m_wheels[std::size_t(component)]->selected()
               : -1;
}

void PickerView::wheelSettled(int component, int row) {
    // The delegate may let go of the picker while it handles the choice.
    auto keep = shared_from_this();
    if (auto* delegate = m_delegate.get())
        delegate->didSelectRow(*this, row, component);
}

void PickerView::placeWheels() {
    if (m_wheels.empty())
        return;
    // Equal shares of the width: 320 points and two wheels give 160 each. The check above keeps
    // the division from meeting zero wheels.
    const double width = frame().width / double(m_wheels.size());
    for (std::size_t i = 0; i < m_wheels.size(); ++i)
        m_wheels[i]->setFrame({width * double(i), 0, width, frame().height});
}

void PickerView::layoutSubviews() {
    placeWheels();
}

void PickerView::drawRect(GraphicsContext& context, const Rect& rect) {
    // The same formula as in Wheel::place(), so the two lines frame the chosen row: at 92 and 124
    // for a height of 216. Both places must change together.
    const double top = rect.height / 2 - kRowHeight / 2;
    const Color line = Color::withWhite(0.8);
    context.fillRect({0, top, rect.width, 0.5}, line);
    context.fillRect({0, top + kRowHeight, rect.width, 0.5}, line);
}

} // namespace platform
