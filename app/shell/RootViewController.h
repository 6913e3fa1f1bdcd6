#pragma once

#include "platform/ui/TabBarController.h"

// The shell's tab controller; its own tab bar stays off screen behind the main tab strip.
class RootViewController final : public platform::TabBarController {};
