#pragma once

#include "PXLibrary/standalone/PXAlertViewDelegate.h"

// The same role for the twin alert.
class CustomAlertViewDelegate : public PXAlertViewDelegate {};
