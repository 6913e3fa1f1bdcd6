/*
 * Connects one PXTemplate object to a table and a picker as both data source and delegate, then
 * reloads each view and reads back what its answers produced.
 */
#include "PXLibrary/standalone/PXTemplate.h"

#include "platform/ui/PickerView.h"
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

namespace {

// Views driven by the template stay empty and take no space.
TEST(PXTemplate, ViewsItDrivesStayEmpty) {
    PXTemplate answers;
    platform::TableView table({0, 0, 320, 480});
    table.setDataSource(&answers);
    table.setDelegate(&answers);
    table.reloadData();
    // One section with no rows still counts as a section, so emptiness shows in the row count and
    // not here.
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0);
    EXPECT_EQ(table.contentSize().height, 0) << "no header or footer height either";

    platform::PickerView picker;
    picker.setDataSource(&answers);
    picker.setDelegate(&answers);
    picker.reloadAllComponents();
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_EQ(picker.numberOfRowsInComponent(0), 0);
}

} // namespace
