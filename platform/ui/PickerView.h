#pragma once

#include "platform/ui/Delegate.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class PickerView;

class PickerViewDataSource : public DelegateAnchor {
public:
    virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
    virtual int numberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

class PickerViewDelegate : public DelegateAnchor {
public:
    virtual std::string titleForRow(PickerView& pickerView, int row, int component) = 0;
    // The user settled a wheel on a row.
    virtual void didSelectRow(PickerView& /*pickerView*/, int /*row*/, int /*component*/) {}
};

// Wheels of rows side by side, the chosen row of each in the middle band. A wheel turns when
// dragged and settles on the nearest row; a tap on a row turns it there.
class PickerView : public View {
public:
    static constexpr double kRowHeight = 32;
    static constexpr double kDefaultHeight = 216;

    explicit PickerView(const Rect& frame = {0, 0, 320, kDefaultHeight});
    ~PickerView() override;

    void setDataSource(PickerViewDataSource* dataSource) { m_dataSource = dataSource; }
    void setDelegate(PickerViewDelegate* delegate) { m_delegate = delegate; }

    void reloadAllComponents();
    void reloadComponent(int component);
    int numberOfComponents() const { return int(m_wheels.size()); }
    int numberOfRowsInComponent(int component) const;
    std::string titleForRow(int row, int component) const;

    // Out-of-range rows are clamped; nothing happens for an empty wheel.
    void selectRow(int row, int component, bool animated);
    // -1 for an empty wheel or a component that does not exist.
    int selectedRowInComponent(int component) const;

protected:
    void drawRect(GraphicsContext& context, const Rect& rect) override;
    void layoutSubviews() override;

private:
    class Wheel;
    void wheelSettled(int component, int row);
    void placeWheels();

    DelegateRef<PickerViewDataSource> m_dataSource;
    DelegateRef<PickerViewDelegate> m_delegate;
    std::vector<std::shared_ptr<Wheel>> m_wheels;
};

} // namespace platform
