#pragma once

#include "app/base/ScreenSettings.h"

#include <string>
#include <utility>
#include <vector>

// One feature behind a button of the home screen: the guards it passes first and what it opens.
struct HomeFeature {
    enum class Guard {
        Login,         // a login user exists, else the sign-in prompt
        CampusNote,    // registerType "1" gets a note, then goes on
        CampusAccount, // the note, then only registerType "2" goes on
        Teacher,       // roleType "1", else the refusal toast
        Student,       // roleType "2", else the refusal toast
    };
    enum class Effect {
        Screen,            // the screen of the feature's class, with its title
        Mail,              // the mail bridge page
        Panorama,          // the campus panorama page
        UnderConstruction, // a toast, nothing opens
        CampusCard,        // the card sign-in, then the card module
    };

    int tag = 0;          // 1000 to 1007 for the tagged buttons, else 0
    std::string action{}; // the named action, empty for the tagged buttons
    std::string label{};  // the button's text
    std::vector<Guard> guards{};
    std::string refusal{}; // the toast of a role refused
    Effect effect = Effect::Screen;
    std::string className{};           // the screen's class (Effect::Screen)
    std::string title{};               // the screen's title
    ScreenSettings::Values settings{}; // given to the screen before the push

    // Every button of the home screen, in the order they are laid out.
    static const std::vector<HomeFeature>& all();
    // The feature of a tag or an action; nullptr when none has it.
    static const HomeFeature* tagged(int tag);
    static const HomeFeature* named(const std::string& action);
};
