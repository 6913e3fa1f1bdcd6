#pragma once

#include <memory>
#include <vector>

class AlumniTouchInfo;

// Files the sections of a contact reply: they become the app-wide contact sections, each contact
// is filed in the app-wide contacts under its contact key (which becomes its id), and the chat
// store's contact table is replaced with them. Contacts of earlier replies stay in the app-wide
// map. Main thread.
class ContactFiling final {
public:
    ContactFiling() = delete;

    static void file(const std::vector<std::shared_ptr<AlumniTouchInfo>>& sections);
};
