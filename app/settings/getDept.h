#pragma once

#include "platform/ui/Delegate.h"

class Faculty;
class Grade;

// What the faculty and class picker hands back to the screen that opened it.
class getDept : public platform::DelegateAnchor {
public:
    virtual void chooseDept(const Faculty& faculty) = 0;
    virtual void chooseClass(const Grade& grade) = 0;
};
