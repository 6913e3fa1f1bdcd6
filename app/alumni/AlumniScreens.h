#pragma once

// Makes the alumni and donation screens known to the screen factory by class name.
class AlumniScreens final {
public:
    AlumniScreens() = delete;

    // Safe to call more than once.
    static void registerAll();
};
