#pragma once

#include "PXLibrary/TableFactory.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TableView.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
} // namespace platform

// The look the alumni screens share: a table over the whole screen, rounded avatars fetched from
// the main service, and the blue-outlined row buttons.
class AlumniLook final {
public:
    AlumniLook() = delete;

    // A table named "tableView" filling the screen's view, with the screen as its data source and
    // delegate and no separators under the last row.
    template <class Screen>
    static std::shared_ptr<platform::TableView> addTable(Screen& screen,
                                                         platform::TableViewStyle style) {
        return addTable(screen, style, screen.view()->bounds());
    }
    // The same in the given part of the screen's view.
    template <class Screen>
    static std::shared_ptr<platform::TableView>
    addTable(Screen& screen, platform::TableViewStyle style, const platform::Rect& frame) {
        return TableFactory::make({.frame = frame,
                                   .style = style,
                                   .dataSource = &screen,
                                   .delegate = &screen,
                                   .name = "tableView",
                                   .flexible = true,
                                   .noEmptyRows = true,
                                   .parent = screen.view().get()});
    }
    // White border of 0.5 points, corner radius 8, clipped.
    static void roundAvatar(platform::ImageView& view);
    // 1-point border in RGB (68, 119, 204), corner radius 4, clipped, darker while pressed.
    static void outlineButton(platform::Button& button);
    // Removes the views a reused cell's content got for another row, by their names.
    static void removeNamed(platform::View& content, std::initializer_list<const char*> names);
    // Shows the default picture at once; a non-blank path is then fetched from the main service
    // (cached, scaled to size), a blank one starts no download.
    static void fetchAvatar(const std::shared_ptr<platform::ImageView>& view,
                            const std::string& head, platform::Size size,
                            const std::string& defaultImage);
};
