#pragma once

#include <string>

#include "Oscava/fees/FeeChoiceView.h"

namespace oscava {

// The building picker of a fee form, for the chosen pay type and campus; its list is cached by
// "code&campus". When the card server lists no building, the form is told so and the picker
// shows nothing.
class BuildListView : public FeeChoiceView {
public:
    void startDownLoad(int tag) override;
    void postNotificationBuldTypeIsNull();

    const std::string& xiaoqu() const { return m_xiaoqu; }
    void setXiaoqu(std::string campus) { m_xiaoqu = std::move(campus); }

    // The cache key of the buildings of a pay type and a campus.
    static std::string key(const std::string& paytypecode, const std::string& xiaoqu);

protected:
    BuildListView(int tag, std::string path);
    std::string cacheKey() const override;
    void emptyList(const nlohmann::json& reply) override;

private:
    std::string m_xiaoqu;
};

} // namespace oscava
