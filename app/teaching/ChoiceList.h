#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A list of choices over a screen's content (teaching weeks, terms, campuses): the entry in use
// carries the check mark; it shows and hides at once, without animation. With a covering button
// a tap beside the list hides it too.
class ChoiceList final : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    struct Style {
        std::string name;     // the list's object name
        platform::Rect frame; // of the list
        double rowHeight = 44;
        double fontSize = 15;
        bool covering = true; // a covering button under the list, over the whole host
        // Set off from the content by this shadow, else by a thin border.
        std::optional<platform::Shadow> shadow = std::nullopt;
    };
    using ChooseHandler = std::function<void(int row)>;

    ChoiceList(Style style, ChooseHandler onChoose);

    // Puts the covering button and the list in front of the host's other views.
    void addTo(platform::View& host);
    void setLabels(std::vector<std::string> labels);
    const std::vector<std::string>& labels() const { return m_labels; }
    // The label to mark ("" marks none).
    void setChecked(const std::string& label);
    const std::string& checked() const { return m_checked; }

    void show();
    void hide();
    void toggle();
    bool isShown() const { return !m_table->isHidden(); }
    const std::shared_ptr<platform::TableView>& tableView() const { return m_table; }

    int numberOfRowsInSection(platform::TableView& tableView, int section) override;
    std::shared_ptr<platform::TableViewCell>
    cellForRowAtIndexPath(platform::TableView& tableView, platform::IndexPath indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

private:
    Style m_style;
    ChooseHandler m_onChoose;
    std::vector<std::string> m_labels;
    std::string m_checked;
    std::shared_ptr<platform::TableView> m_table;
    std::shared_ptr<platform::Button> m_cover;
};
