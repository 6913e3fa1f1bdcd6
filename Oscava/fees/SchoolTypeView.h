#pragma once

#include "Oscava/fees/FeeChoiceView.h"

namespace oscava {

// The campus picker of a fee form, for the chosen pay type; its list is cached by pay-type code.
// An empty list shows the retry button and the reply's "msg".
class SchoolTypeView : public FeeChoiceView {
public:
    void startDownLoad(int tag) override;

protected:
    SchoolTypeView(int tag, std::string path);
    std::string cacheKey() const override;
    void emptyList(const nlohmann::json& reply) override;
};

} // namespace oscava
