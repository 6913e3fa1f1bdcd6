/*
 * Reads a menu tree from JSON, writes it back and makes two ready-made menu entries. Text fields
 * use the same key table in both directions. The children have no row there, so the constructor
 * and toDictionary() each handle "childrenList" themselves.
 */
#include "app/model/Menu.h"

#include "PXLibrary/PXApiBaseBean.h"

namespace {

// Levels of sub-modules kept; a deeper reply must not exhaust the stack.
constexpr int kMaxDepth = 32;

} // namespace

Menu::Menu(const nlohmann::json& dict, int depth) {
    PXRecordRule::fill(*this, dict, fields());
    // The root is at depth 0, so modules at depth 32 are still kept but get no children of their
    // own.
    if (depth < kMaxDepth)
        m_childrenList = PXApiBaseBean::arrayForKey<Menu>("childrenList", dict, depth + 1);
}

nlohmann::json Menu::toDictionary() const {
    auto dict = PXRecordRule::toDict(*this, fields());
    // Written even for a menu without children, which gives an empty array rather than a missing
    // key. The reference points into dict, so the loop fills the result directly.
    auto& children = dict["childrenList"] = nlohmann::json::array();
    // A null child becomes an empty object, so the others keep their positions. The recursion has
    // no depth limit of its own and ends at menus without children, so the tree must not contain a
    // cycle.
    for (const auto& child : m_childrenList)
        children.push_back(child ? child->toDictionary() : nlohmann::json::object());
    return dict;
}

std::span<const PXRecordField<Menu>> Menu::fields() {
    static constexpr PXRecordField<Menu> table[] = {
        {"moduleCode", &Menu::m_moduleCode},         {"moduleDesc", &Menu::m_moduleDesc},
        {"moduleIco", &Menu::m_moduleIco},           {"moduleId", &Menu::m_moduleId},
        {"moduleMapping", &Menu::m_moduleMapping},   {"moduleName", &Menu::m_moduleName},
        {"moduleParentId", &Menu::m_moduleParentId}, {"modulePosition", &Menu::m_modulePosition},
        {"moduleShow", &Menu::m_moduleShow},         {"moduleUrl", &Menu::m_moduleUrl},
    };
    return table;
}

// Makes a new object on each call, so a caller may change it without affecting others.
std::shared_ptr<Menu> Menu::campusMenu() {
    auto menu = std::make_shared<Menu>();
    // Only the code and the name are set; the id, the address and the rest stay empty, and there
    // are no children.
    menu->setModuleCode("CAMPUS");
    menu->setModuleName("社团详情");
    return menu;
}

std::shared_ptr<Menu> Menu::addressBookMenu() {
    auto menu = std::make_shared<Menu>();
    menu->setModuleCode("ADDRESSBOOK");
    menu->setModuleName("通讯录");
    return menu;
}
