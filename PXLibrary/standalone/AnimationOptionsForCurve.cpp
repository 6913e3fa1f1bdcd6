/*
 * Moves a curve number to bits 16 and 17: 2 gives 0x20000.
 */
#include "PXLibrary/standalone/AnimationOptionsForCurve.h"

unsigned AnimationOptionsForCurve::animationOptionsForCurve(int curve) {
    return curve >= 0 && curve <= 3 ? unsigned(curve) << 16 : 0;
}
