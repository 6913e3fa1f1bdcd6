#pragma once

// Makes the teaching screens (timetable, scores, free classrooms, school bus, calendar and duty
// rota, meetings) known to the screen factory by class name.
class TeachingScreens final {
public:
    TeachingScreens() = delete;

    // Safe to call more than once.
    static void registerAll();
};
