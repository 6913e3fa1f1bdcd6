/*
 * Builds a table row from stacked views and keeps their frames and selection state in step.
 * Getters for the image view and labels create them on first use and put them into the content
 * view. Setters for accessories and labels' late creation end in layoutSubviews, which works from
 * the right edge inwards: the accessory fixes the content width, the image moves the text start,
 * and the style shares out what is left. Selection and highlighting both run through
 * updateSelectionBackground, which inserts, removes or fades one background view below the content
 * view.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/internal/QtBridge.h"
#include "platform/ui/internal/ViewWidget.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform {
namespace {

// Used as the left inset, the gap after the image, the accessory's distance from the right edge
// and the start of the separator.
constexpr double kMargin = 15;

// The mark an accessory type shows at the right end of a cell.
class AccessoryMark final : public View {
public:
    explicit AccessoryMark(TableViewCellAccessoryType type) : m_type(type) {
        setUserInteractionEnabled(false);
        // The size set here is what layoutSubviews reads back: it moves the mark but keeps its
        // width and height.
        switch (type) {
        case TableViewCellAccessoryType::DisclosureIndicator:
            setFrame({0, 0, 8, 13});
            break;
        case TableViewCellAccessoryType::Checkmark:
            setFrame({0, 0, 14, 11});
            break;
        case TableViewCellAccessoryType::DetailDisclosureButton:
            setFrame({0, 0, 22, 22});
            break;
        case TableViewCellAccessoryType::None:
            break;
        }
    }

protected:
    void drawRect(GraphicsContext& context, const Rect&) override {
        QPainter* p = detail::GraphicsContextAccess::painter(context);
        const Rect b = bounds();
        // The painter belongs to the context, so pen, brush, font and hint are put back by the
        // restore at the end.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        QPen pen;
        pen.setWidthF(2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p->setBrush(Qt::NoBrush);
        switch (m_type) {
        case TableViewCellAccessoryType::DisclosureIndicator:
            pen.setColor(QColor(199, 199, 204));
            p->setPen(pen);
            // Points lie 1.5 or more from the edges so that the round 2-point stroke is not
            // clipped. At 8 by 13 the line runs (1.5, 1.5), (6, 6.5), (1.5, 11.5).
            p->drawPolyline(
                QPolygonF({{1.5, 1.5}, {b.width - 2, b.height / 2}, {1.5, b.height - 1.5}}));
            break;
        case TableViewCellAccessoryType::Checkmark:
            pen.setColor(QColor(0, 122, 255));
            p->setPen(pen);
            p->drawPolyline(
                QPolygonF({{1.5, b.height / 2}, {5.5, b.height - 1.5}, {b.width - 1.5, 1.5}}));
            break;
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            pen.setColor(QColor(0, 122, 255));
            pen.setWidthF(1.2);
            p->setPen(pen);
            p->drawEllipse(QRectF(1, 1, b.width - 2, b.height - 2));
            QFont font = detail::toQFont(Font::boldSystemFont(13));
            p->setFont(font);
            // Text is drawn in the pen's colour, so the letter matches the circle.
            p->drawText(QRectF(0, 0, b.width, b.height), Qt::AlignCenter, QStringLiteral("i"));
            break;
        }
        case TableViewCellAccessoryType::None:
            break;
        }
        p->restore();
    }

private:
    TableViewCellAccessoryType m_type;
};

} // namespace

// Cell and content view start at the same 320 by 44; the closing layout call gives the content
// view its frame before a table has resized anything.
TableViewCell::TableViewCell(TableViewCellStyle style, const std::string& reuseIdentifier)
    : View(Rect{0, 0, 320, 44}), m_style(style), m_reuseIdentifier(reuseIdentifier),
      m_contentView(std::make_shared<View>(Rect{0, 0, 320, 44})) {
    setBackgroundColor(Color::whiteColor());
    m_contentView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
    addSubview(m_contentView);
    layoutSubviews();
}

// Const because the const getters create views lazily. The getters store the new view in its
// member before calling this, since the layout looks for it there. The qualified call runs this
// class's layout and not a subclass override, so asking for a label does not enter subclass code.
void TableViewCell::addStandardView(const std::shared_ptr<View>& view, std::size_t index) const {
    m_contentView->insertSubview(view, index);
    const_cast<TableViewCell*>(this)->TableViewCell::layoutSubviews();
}

const std::shared_ptr<ImageView>& TableViewCell::imageView() const {
    if (!m_imageView) {
        m_imageView = std::make_shared<ImageView>();
        m_imageView->setContentMode(ContentMode::Center);
        // The image view goes to the bottom of the content view, under labels that may already
        // exist.
        addStandardView(m_imageView, 0);
    }
    return m_imageView;
}

const std::shared_ptr<Label>& TableViewCell::textLabel() const {
    if (!m_textLabel) {
        m_textLabel = std::make_shared<Label>();
        // In Value2 the title is a small caption, right-aligned in its narrow column against the
        // detail text.
        if (m_style == TableViewCellStyle::Value2) {
            m_textLabel->setFont(Font::boldSystemFont(12));
            m_textLabel->setTextColor(Color::fromRGB(0, 122, 255));
            m_textLabel->setTextAlignment(TextAlignment::Right);
        } else {
            m_textLabel->setFont(Font::systemFont(17));
        }
        addStandardView(m_textLabel, m_imageView ? 1 : 0);
    }
    return m_textLabel;
}

const std::shared_ptr<Label>& TableViewCell::detailTextLabel() const {
    if (!m_detailLabel) {
        m_detailLabel = std::make_shared<Label>();
        // In the Default style the label is still created and returned, so callers need no null
        // check, but layoutSubviews hides it.
        switch (m_style) {
        case TableViewCellStyle::Subtitle:
            m_detailLabel->setFont(Font::systemFont(12));
            break;
        case TableViewCellStyle::Value1:
            m_detailLabel->setFont(Font::systemFont(17));
            m_detailLabel->setTextColor(Color::fromRGB(142, 142, 147));
            m_detailLabel->setTextAlignment(TextAlignment::Right);
            break;
        case TableViewCellStyle::Value2:
            m_detailLabel->setFont(Font::systemFont(15));
            break;
        case TableViewCellStyle::Default:
            break;
        }
        // The index counts the standard views already there: 2 with both image view and title, 1
        // with either, 0 with neither. Views added by the cell's user therefore stay above.
        addStandardView(m_detailLabel, (m_imageView ? 1 : 0) + (m_textLabel ? 1 : 0));
    }
    return m_detailLabel;
}

// Null comes back only after null was set on purpose: m_selectedBackgroundSet then stops the grey
// default from being made.
const std::shared_ptr<View>& TableViewCell::selectedBackgroundView() const {
    if (!m_selectedBackground && !m_selectedBackgroundSet) {
        m_selectedBackground = std::make_shared<View>();
        m_selectedBackground->setBackgroundColor(Color::fromRGB(217, 217, 217));
    }
    return m_selectedBackground;
}

// A fresh mark is made on each call, even for the same type. It is added even while an accessory
// view is set; layoutSubviews then hides it, so it can reappear when that view is taken away.
void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    m_accessoryType = type;
    if (m_accessoryMark)
        m_accessoryMark->removeFromSuperview();
    m_accessoryMark =
        type == TableViewCellAccessoryType::None ? nullptr : std::make_shared<AccessoryMark>(type);
    if (m_accessoryMark)
        addSubview(m_accessoryMark);
    layoutSubviews();
}

// Null removes the view and lets the accessory type's mark show again.
void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (m_accessoryView)
        addSubview(m_accessoryView);
    layoutSubviews();
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (m_backgroundView)
        m_backgroundView->removeFromSuperview();
    m_backgroundView = std::move(view);
    if (m_backgroundView) {
        m_backgroundView->setFrame(bounds());
        m_backgroundView->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        // Index 0 puts it at the very back. The selected background is inserted directly below the
        // content view and so covers this one.
        insertSubview(m_backgroundView, 0);
    }
}

void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (m_selectedBackground)
        m_selectedBackground->removeFromSuperview();
    m_selectedBackground = std::move(view);
    // Set before the update, so that a null view is respected there and not replaced by the grey
    // default.
    m_selectedBackgroundSet = true;
    updateSelectionBackground(false);
}

void TableViewCell::setSelected(bool selected, bool animated) {
    m_selected = selected;
    updateSelectionBackground(animated);
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    m_highlighted = highlighted;
    updateSelectionBackground(animated);
}

// Selected and highlighted share one background, so ending a highlight on a selected cell leaves
// it showing. Selection style None counts as not shown, whatever the flags say.
void TableViewCell::updateSelectionBackground(bool animated) {
    const bool shown =
        (m_selected || m_highlighted) && m_selectionStyle != TableViewCellSelectionStyle::None;
    // The getter, which may create the grey view, is called only when something must be shown; a
    // cell that is never selected does not pay for it.
    auto background = shown ? selectedBackgroundView() : m_selectedBackground;
    if (!background)
        return;
    if (shown) {
        // A fade from an earlier deselection may still be running, so it is stopped before full
        // opacity is restored.
        background->removeAllAnimations();
        background->setAlpha(1);
        background->setFrame(bounds());
        background->setAutoresizingMask(FlexibleWidth | FlexibleHeight);
        insertSubviewBelow(background, m_contentView.get());
        return;
    }
    // Already out of the view tree, so there is nothing to remove or fade.
    if (!background->superview())
        return;
    if (!animated) {
        background->removeFromSuperview();
        return;
    }
    // The cell may be destroyed during the fade, so the completion holds it weakly; the background
    // is held strongly and outlives the animation.
    std::weak_ptr<View> weakSelf = weak_from_this();
    View::animate(
        0.3, [&] { background->setAlpha(0); },
        [weakSelf, background](bool) {
            auto self = std::static_pointer_cast<TableViewCell>(weakSelf.lock());
            // The cell may have been selected or highlighted again within the 0.3 seconds; then
            // the background must stay. Its alpha goes back to 1 either way, ready for the next
            // showing.
            if (self && !self->m_selected && !self->m_highlighted)
                background->removeFromSuperview();
            background->setAlpha(1);
        });
}

// Clears selection without a fade and drops the delete button. Text, image and accessories are
// left as they were, so whoever fills the cell must set them again.
void TableViewCell::prepareForReuse() {
    m_selected = false;
    m_highlighted = false;
    updateSelectionBackground(false);
    placeDeleteButton(nullptr);
}

void TableViewCell::setSeparator(bool shown, const Color& color) {
    // An unchanged separator costs no redraw.
    if (shown == m_separatorShown && color == m_separatorColor)
        return;
    m_separatorShown = shown;
    m_separatorColor = color;
    setNeedsDisplay();
}

// Null just removes the button. The frame is set here at once, and layoutSubviews repeats the same
// 80-point strip whenever the cell's size changes.
void TableViewCell::placeDeleteButton(std::shared_ptr<View> button) {
    if (m_deleteButton)
        m_deleteButton->removeFromSuperview();
    m_deleteButton = std::move(button);
    if (!m_deleteButton)
        return;
    const Rect b = bounds();
    m_deleteButton->setFrame({b.width - 80, 0, 80, b.height});
    addSubview(m_deleteButton);
}

// The order matters: the accessory sets contentWidth, the image then moves x, and the label widths
// come from both.
void TableViewCell::layoutSubviews() {
    const Rect b = bounds();
    double contentWidth = b.width;
    View* accessory = m_accessoryView ? m_accessoryView.get() : m_accessoryMark.get();
    if (m_accessoryMark)
        m_accessoryMark->setHidden(m_accessoryView != nullptr);
    if (accessory) {
        const Size s = accessory->frame().size();
        // In a 320-point cell an 8-point disclosure mark lands at 320 - 15 - 8 = 297, which leaves
        // a content width of 292.
        const double x = b.width - kMargin - s.width;
        accessory->setFrame({x, (b.height - s.height) / 2, s.width, s.height});
        contentWidth = x - 5;
    }
    m_contentView->setFrame({0, 0, std::max(0.0, contentWidth), b.height});
    if (m_deleteButton)
        m_deleteButton->setFrame({b.width - 80, 0, 80, b.height});

    const double h = b.height;
    double x = kMargin;
    const Image image = m_imageView ? m_imageView->image() : Image();
    if (m_imageView)
        m_imageView->setHidden(image.isNull());
    if (image) {
        // As wide as the picture: a picture may carry the row's text.
        const Size s{image.size().width, std::min(image.size().height, h)};
        // Height is capped at the row's, width is not. A picture 29 points wide moves the text
        // start from 15 to 15 + 29 + 15 = 59.
        m_imageView->setFrame({kMargin, (h - s.height) / 2, s.width, s.height});
        x += s.width + kMargin;
    }
    // An empty label counts as absent, so it takes no room from the other one.
    const bool hasText = m_textLabel && !m_textLabel->text().empty();
    const bool hasDetail =
        m_style != TableViewCellStyle::Default && m_detailLabel && !m_detailLabel->text().empty();
    if (m_detailLabel)
        m_detailLabel->setHidden(m_style == TableViewCellStyle::Default);
    // Without image or accessory a 320-point cell gives 320 - 15 - 15 = 290; the clamp keeps
    // narrow cells from negative widths.
    const double width = std::max(0.0, contentWidth - x - kMargin);
    const auto place = [](const std::shared_ptr<Label>& label, const Rect& frame) {
        if (label)
            label->setFrame(frame);
    };
    switch (m_style) {
    case TableViewCellStyle::Default:
        place(m_textLabel, {x, 0, width, h});
        break;
    case TableViewCellStyle::Subtitle: {
        const double th = hasText ? m_textLabel->font().lineHeight() : 0;
        const double dh = hasDetail ? m_detailLabel->font().lineHeight() : 0;
        // Title and detail are centred as one block. With line heights 21 and 15 in a 44-point
        // row, top is 4 and the detail starts at 25; with the title alone, top is 11.5.
        const double top = (h - th - dh) / 2;
        place(m_textLabel, {x, top, width, th});
        place(m_detailLabel, {x, top + th, width, dh});
        break;
    }
    case TableViewCellStyle::Value1: {
        // The title keeps its width; a value too long for the rest wraps there.
        const double tw = hasText ? std::min(width, m_textLabel->sizeThatFits({0, 0}).width) : 0;
        // With a width of 290 and a title 100 wide, room is 185. A value 60 wide keeps its 60 and
        // the title's frame grows to 225; a value 250 wide is cut to 185 and the title's frame is
        // its own 100.
        const double room = std::max(0.0, width - (tw > 0 ? tw + 5 : 0));
        double dw = 0;
        if (hasDetail) {
            dw = m_detailLabel->sizeThatFits({0, 0}).width;
            if (dw > room) {
                dw = room;
                m_detailLabel->setNumberOfLines(0);
            }
            // A centred value is centred in the room beside the title.
            if (m_detailLabel->textAlignment() == TextAlignment::Center)
                dw = room;
        }
        place(m_detailLabel, {x + width - dw, 0, dw, h});
        place(m_textLabel, {x, 0, std::max(0.0, width - dw - 5), h});
        break;
    }
    case TableViewCellStyle::Value2:
        // Fixed columns that ignore the image: the title spans 15 to 82 and the detail starts at
        // 88. At a content width of 320 the detail is 217 wide.
        place(m_textLabel, {kMargin, 0, 67, h});
        place(m_detailLabel, {kMargin + 73, 0, std::max(0.0, contentWidth - kMargin * 2 - 73), h});
        break;
    }
}

void TableViewCell::drawRect(GraphicsContext& context, const Rect&) {
    if (!m_separatorShown)
        return;
    const Rect b = bounds();
    // A half-point line along the bottom edge, inset on the left only: in a 320 by 44 cell it
    // starts at (15, 43.5) and is 305 wide.
    context.fillRect({kMargin, b.height - 0.5, b.width - kMargin, 0.5}, m_separatorColor);
}

} // namespace platform
