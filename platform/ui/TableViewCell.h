#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark
};
enum class TableViewCellSelectionStyle { None, Blue, Gray };
enum class TableViewCellEditingStyle { None, Delete, Insert };

// A row of a table: a content view holding the image view and the text labels, an accessory at
// the right end, a background shown when selected. Labels without text are left out of the
// layout (the detail label only shows in the styles that have one).
class TableViewCell : public View {
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const std::string& reuseIdentifier = {});

    TableViewCellStyle style() const { return m_style; }
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    // Made when first asked for: cells with views of their own never pay for them.
    const std::shared_ptr<Label>& textLabel() const;
    const std::shared_ptr<Label>& detailTextLabel() const;
    const std::shared_ptr<ImageView>& imageView() const;

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A view in place of the accessory type's mark.
    const std::shared_ptr<View>& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { m_selectionStyle = style; }
    const std::shared_ptr<View>& backgroundView() const { return m_backgroundView; }
    void setBackgroundView(std::shared_ptr<View> view);
    // Shown while selected or highlighted (a grey one unless set).
    const std::shared_ptr<View>& selectedBackgroundView() const;
    void setSelectedBackgroundView(std::shared_ptr<View> view);

    bool isSelected() const { return m_selected; }
    // Animated deselection fades the selected background out.
    void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted, bool animated = false);

    // Before a table hands the cell out again from its reuse pool.
    virtual void prepareForReuse();

protected:
    void layoutSubviews() override;
    void drawRect(GraphicsContext& context, const Rect& rect) override;

private:
    friend class TableView;
    void updateSelectionBackground(bool animated);
    void setSeparator(bool shown, const Color& color);
    void placeDeleteButton(std::shared_ptr<View> button);
    // A standard view made late goes below the others of the content view, in their order.
    void addStandardView(const std::shared_ptr<View>& view, std::size_t index) const;

    TableViewCellStyle m_style;
    std::string m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    mutable std::shared_ptr<Label> m_textLabel;
    mutable std::shared_ptr<Label> m_detailLabel;
    mutable std::shared_ptr<ImageView> m_imageView;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    std::shared_ptr<View> m_accessoryMark;
    std::shared_ptr<View> m_accessoryView;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Blue;
    std::shared_ptr<View> m_backgroundView;
    mutable std::shared_ptr<View> m_selectedBackground;
    bool m_selectedBackgroundSet = false; // else the grey one, made when first needed
    std::shared_ptr<View> m_deleteButton;
    bool m_selected = false;
    bool m_highlighted = false;
    bool m_separatorShown = false;
    Color m_separatorColor;
};

} // namespace platform
