/*
 * Turns property values into JSON by mutual recursion: objectData reads an object's properties and
 * passes each to convert, which calls objectData again for a nested object. Both work on one Path,
 * created afresh for each top-level call. An empty optional means "leave this entry out", which
 * differs from a JSON null, since that is kept.
 */
#include "app/devtools/PrintObject.h"

#include "platform/Log.h"

#include <exception>
#include <set>

namespace {

using nlohmann::json;

// The objects being converted, outermost first: one met again is a cycle.
using Path = std::set<const PrintObject::Object*>;

std::optional<json> convert(const PrintObject::Value& value, Path& path);

json objectData(const PrintObject::Object& object, Path& path) {
    json data = json::object();
    // The object goes on the path before its properties are read, so that a reference back to it,
    // at any depth, is recognised.
    if (!path.insert(&object).second)
        return data;
    for (const auto& name : object.propertyNames()) {
        // The try block is inside the loop, so a property that throws is logged and left out while
        // the others are still dumped.
        try {
            if (auto converted = convert(object.valueForKey(name), path))
                data[name] = std::move(*converted);
        } catch (const std::exception& error) {
            PrintObject::logError(error.what());
        }
    }
    // Only enclosing objects count as a cycle. If A holds B under two names, B is dumped twice; if
    // B points back to A, that entry is dropped.
    path.erase(&object);
    return data;
}

std::optional<json> convert(const PrintObject::Value& value, Path& path) {
    return std::visit(
        [&path](const auto& content) -> std::optional<json> {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, json>) {
                return content;
            } else if constexpr (std::is_same_v<T, PrintObject::List>) {
                json list = json::array();
                for (const auto& element : content) {
                    // Elements without a value are skipped, not replaced by null: 1, none, 3
                    // becomes [1,3], so positions can shift.
                    if (auto converted = convert(element, path))
                        list.push_back(std::move(*converted));
                }
                return list;
            } else if constexpr (std::is_same_v<T, PrintObject::Dictionary>) {
                json dictionary = json::object();
                for (const auto& [key, element] : content) {
                    if (auto converted = convert(element, path))
                        dictionary[key] = std::move(*converted);
                }
                return dictionary;
            } else {
                if (!content || path.contains(content.get()))
                    return std::nullopt;
                return objectData(*content, path);
            }
        },
        value.content);
}

} // namespace

json PrintObject::getObjectData(const Object& object) {
    Path path;
    return objectData(object, path);
}

std::optional<json> PrintObject::getObjectInternal(const Value& value) {
    Path path;
    return convert(value, path);
}

void PrintObject::print(const Object& object) {
    // Invalid UTF-8 is replaced here, because the default handler would throw and lose the whole
    // log line.
    platform::Log::debug(
        getObjectData(object).dump(-1, ' ', false, json::error_handler_t::replace));
}

std::optional<std::string> PrintObject::getJSON(const Object& object, int indent,
                                                std::string* error) {
    // Here the strict default applies: invalid UTF-8 makes dump throw, and the caller gets the
    // message instead of text. The error pointer may be null.
    try {
        return getObjectData(object).dump(indent);
    } catch (const std::exception& failure) {
        if (error)
            *error = failure.what();
        return std::nullopt;
    }
}

void PrintObject::logError(const std::string& error) {
    platform::Log::debug("PrintObject Error: " + error);
}
