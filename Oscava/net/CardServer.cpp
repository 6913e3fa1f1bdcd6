/*
 * Builds request addresses and form fields from two sources: the preferences store for the address
 * and the owner's numbers, and a mutex-guarded string in memory for the session token.
 */
#include "Oscava/net/CardServer.h"

#include <mutex>

#include "platform/Preferences.h"

namespace oscava {

std::string CardServer::url(std::string_view path) {
    // Plain joining adds no slash, and with no stored address the result is the path alone.
    return stored(kServerKey) + std::string(path);
}

namespace {

std::mutex& tokenMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& token() {
    static std::string value;
    return value;
}

} // namespace

platform::FormField CardServer::tokenField() {
    return platform::FormField::text("iPlanetDirectoryPro", sessionToken());
}

void CardServer::setSessionToken(std::string value) {
    std::lock_guard lock(tokenMutex());
    token() = std::move(value);
}

std::string CardServer::sessionToken() {
    std::lock_guard lock(tokenMutex());
    // The copy is made while the lock is held, so a later setSessionToken cannot change it under
    // the caller.
    return token();
}

std::string CardServer::stored(const std::string& key) {
    return platform::Preferences::standard().stringForKey(key).value_or("");
}

platform::FormField CardServer::storedField(const std::string& name, const std::string& key) {
    platform::FormField field;
    field.name = name;
    field.value = stored(key);
    return field;
}

void CardServer::forgetOwner() {
    auto& preferences = platform::Preferences::standard();
    preferences.removeObjectForKey(kAccountKey);
    preferences.removeObjectForKey(kSnoKey);
}

} // namespace oscava
