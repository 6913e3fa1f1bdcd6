#pragma once

#include "platform/ui/View.h"

// A plain view; making it adds nothing.
class HtmlFunctionView final : public platform::View {
public:
    explicit HtmlFunctionView(const platform::Rect& frame = {});
};
