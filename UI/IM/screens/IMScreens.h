#pragma once

// Registers the chat screens with the screen factory by class name.
class IMScreens final {
public:
    IMScreens() = delete;
    static void registerAll();
};
