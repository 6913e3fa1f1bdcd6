#include "PXLibrary/TableFactory.h"

std::shared_ptr<platform::TableView> TableFactory::make(const Spec& spec) {
    auto table = std::make_shared<platform::TableView>(spec.frame, spec.style);
    if (spec.name)
        table->setName(*spec.name);
    if (spec.flexible)
        table->setAutoresizingMask(platform::FlexibleWidth | platform::FlexibleHeight);
    if (spec.backgroundColor)
        table->setBackgroundColor(*spec.backgroundColor);
    if (spec.noEmptyRows)
        table->setTableFooterView(std::make_shared<platform::View>());
    table->setDataSource(spec.dataSource);
    table->setDelegate(spec.delegate);
    if (spec.parent)
        spec.parent->addSubview(table);
    return table;
}
