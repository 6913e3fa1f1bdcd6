#pragma once

#include <string>

#include "Oscava/fees/ListBoxView.h"

namespace oscava {

// A fee picker whose rows {"Value", "Name"} may come from the form's cache: the campus and
// building pickers. The row whose "Value" is the checkmark is ticked; a list shown, from the
// cache or a reply, is announced with its rows.
class FeeChoiceView : public ListBoxView {
public:
    // The cached list when there is one (announced at once, nothing sent), else the request.
    void downLoad() override;
    void postNotification(const HttpDataItem& item) override;
    void postNotificationToNOOne(const FeeRows& rows);
    void didSelectRowAtIndexPath(platform::TableView& tableView,
                                 platform::IndexPath indexPath) override;

    const std::string& checkmark() const { return m_checkmark; }
    void setCheckmark(std::string value) { m_checkmark = std::move(value); }
    const std::string& paytypecode() const { return m_paytypecode; }
    void setPaytypecode(std::string code) { m_paytypecode = std::move(code); }
    void setCache(FeeRowCache cache) { m_cache = std::move(cache); }

protected:
    struct Names {
        const char* tapped;
        const char* shown;
    };
    FeeChoiceView(int tag, std::string path, Names names);
    // The key of this picker's list in the cache.
    virtual std::string cacheKey() const = 0;
    bool isTicked(std::size_t row) const override;
    // Non-empty: shows and announces the list; empty: the picker's own way. Then the spinner
    // stops and the table reloads.
    void listArrived(const nlohmann::json& reply) override;
    virtual void emptyList(const nlohmann::json& reply) = 0;
    int tag() const { return m_tag; }
    const std::string& path() const { return m_path; }

private:
    int m_tag;
    std::string m_path;
    Names m_names;
    std::string m_checkmark;
    std::string m_paytypecode;
    FeeRowCache m_cache;
};

} // namespace oscava
