#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

// Dumps an object's properties for debugging: as a dictionary, a log line or JSON text.
class PrintObject final {
public:
    class Object;
    struct Value;
    using List = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;

    // A property value: none, a text, number or null (JSON), a list, a dictionary, an object.
    struct Value {
        std::variant<std::monostate, nlohmann::json, List, Dictionary,
                     std::shared_ptr<const Object>>
            content;
    };

    // An object whose properties can be read by name.
    class Object {
    public:
        virtual ~Object() = default;
        // The properties the object's own class declares, in declaration order.
        virtual std::vector<std::string> propertyNames() const = 0;
        // May throw when the property cannot be read.
        virtual Value valueForKey(const std::string& name) const = 0;
    };

    PrintObject() = delete;

    // Each property whose value converts to something, under its name.
    static nlohmann::json getObjectData(const Object& object);
    // None for none; JSON values unchanged; lists and dictionaries element by element; objects
    // as their data. An object met again inside itself gives none.
    static std::optional<nlohmann::json> getObjectInternal(const Value& value);
    static void print(const Object& object);
    // The JSON text of the object's data, indented by indent spaces (-1: one line); none, with
    // error set, when it cannot be written.
    static std::optional<std::string> getJSON(const Object& object, int indent, std::string* error);
    static void logError(const std::string& error);
};
