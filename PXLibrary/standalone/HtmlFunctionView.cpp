/*
 * Passes the frame to the base view and does nothing else.
 */
#include "PXLibrary/standalone/HtmlFunctionView.h"

HtmlFunctionView::HtmlFunctionView(const platform::Rect& frame) : platform::View(frame) {}
