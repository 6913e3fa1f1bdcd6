/*
 * Builds request addresses and form fields from the preferences store, which is read again on each
 * call.
 */
#include "Oscava/CardServer.h"

#include "platform/Preferences.h"

namespace oscava {

std::string CardServer::url(std::string_view path) {
    // With no stored address the result is path alone. Nothing is put between the two, so path
    // brings its own leading slash.
    auto server = platform::Preferences::standard().stringForKey("Server").value_or("");
    return server + std::string(path);
}

platform::FormField CardServer::tokenField() {
    return storedField("iPlanetDirectoryPro", "iPlanetDirectoryPro");
}

platform::FormField CardServer::storedField(const std::string& name, const std::string& key) {
    platform::FormField field;
    field.name = name;
    field.value = platform::Preferences::standard().stringForKey(key).value_or("");
    return field;
}

} // namespace oscava
