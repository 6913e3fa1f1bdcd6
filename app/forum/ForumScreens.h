#pragma once

// The club and forum screens and the club directory, registered with the screen factory.
class ForumScreens final {
public:
    ForumScreens() = delete;

    static void registerAll();
};
