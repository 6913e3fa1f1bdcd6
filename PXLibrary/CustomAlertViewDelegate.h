#pragma once

#include "PXLibrary/PXAlertViewDelegate.h"

// The same role for the twin alert.
class CustomAlertViewDelegate : public PXAlertViewDelegate {};
