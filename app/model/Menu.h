/*
 * Declares a node of the menu tree, which owns its sub-modules through shared pointers. A tree
 * comes from JSON, or from code through the setters, and toDictionary() turns it back into nested
 * JSON. Two static functions supply entries that are made locally instead of being read from a
 * reply.
 */
#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PXLibrary/PXRecordRule.h"

// A module of the server's menu tree.
class Menu final {
public:
    // Leaves the text empty and the child list without entries.
    Menu() = default;
    // Pass only the JSON for a root menu; depth is raised by one for each level while the children
    // are read.
    explicit Menu(const nlohmann::json& dict, int depth = 0);
    // Includes the whole subtree. Modules dropped by the depth limit on reading do not come back
    // here.
    nlohmann::json toDictionary() const;
    // The club directory's and the address book's modules ("CAMPUS", "ADDRESSBOOK").
    static std::shared_ptr<Menu> campusMenu();
    // The caller receives its own entry and shares it with nobody until it passes the pointer on.
    static std::shared_ptr<Menu> addressBookMenu();

    // Sub-modules; those nested deeper than a fixed limit are left out.
    const std::vector<std::shared_ptr<Menu>>& childrenList() const { return m_childrenList; }
    // Replaces the list without checking it. Null entries are accepted, so code that walks
    // childrenList() must allow for them, and a menu must not be placed below itself.
    void setChildrenList(std::vector<std::shared_ptr<Menu>> children) {
        m_childrenList = std::move(children);
    }

    const std::string& moduleCode() const { return m_moduleCode; }
    void setModuleCode(std::string value) { m_moduleCode = std::move(value); }
    const std::string& moduleDesc() const { return m_moduleDesc; }
    void setModuleDesc(std::string value) { m_moduleDesc = std::move(value); }
    const std::string& moduleIco() const { return m_moduleIco; }
    void setModuleIco(std::string value) { m_moduleIco = std::move(value); }
    const std::string& moduleId() const { return m_moduleId; }
    void setModuleId(std::string value) { m_moduleId = std::move(value); }
    const std::string& moduleMapping() const { return m_moduleMapping; }
    void setModuleMapping(std::string value) { m_moduleMapping = std::move(value); }
    const std::string& moduleName() const { return m_moduleName; }
    void setModuleName(std::string value) { m_moduleName = std::move(value); }
    // Not updated by setChildrenList(), so set it by hand when moving a module under another.
    const std::string& moduleParentId() const { return m_moduleParentId; }
    void setModuleParentId(std::string value) { m_moduleParentId = std::move(value); }
    const std::string& modulePosition() const { return m_modulePosition; }
    void setModulePosition(std::string value) { m_modulePosition = std::move(value); }
    // Text, not a bool: a non-empty string is not in itself a yes.
    const std::string& moduleShow() const { return m_moduleShow; }
    void setModuleShow(std::string value) { m_moduleShow = std::move(value); }
    const std::string& moduleUrl() const { return m_moduleUrl; }
    void setModuleUrl(std::string value) { m_moduleUrl = std::move(value); }

private:
    // Covers the text members for reading and writing; the child list is handled apart from it.
    static std::span<const PXRecordField<Menu>> fields();

    std::string m_moduleCode;
    std::string m_moduleDesc;
    std::string m_moduleIco;
    std::string m_moduleId;
    std::string m_moduleMapping;
    std::string m_moduleName;
    std::string m_moduleParentId;
    std::string m_modulePosition;
    std::string m_moduleShow;
    std::string m_moduleUrl;
    // Copying a Menu copies these pointers, not the modules, so both copies show a change made to
    // a child.
    std::vector<std::shared_ptr<Menu>> m_childrenList;
};
