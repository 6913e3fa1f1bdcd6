/*
 * Maps the reply keys of a notice to its fields and reads the Status field as a number for the
 * read mark.
 */
#include "Oscava/standalone/FaqModel.h"

#include "Oscava/net/CardJson.h"

namespace oscava {

const PropertyTable<FaqModel>& FaqModel::properties() {
    static const PropertyTable<FaqModel> table{
        {"ID", &FaqModel::m_ID},
        {"CreateTime", &FaqModel::m_CreateTime},
        {"StrCreateTime", &FaqModel::m_StrCreateTime},
        {"Title", &FaqModel::m_Title},
        {"Context", &FaqModel::m_Context},
        {"ContentCategoryID", &FaqModel::m_ContentCategoryID},
        {"SenderID", &FaqModel::m_SenderID},
        {"SenderName", &FaqModel::m_SenderName},
        {"DepartmentName", &FaqModel::m_DepartmentName},
        {"Status", &FaqModel::m_Status},
        {"SendWay", &FaqModel::m_SendWay},
        {"OutSideUrl", &FaqModel::m_OutSideUrl},
        {"Receivers", &FaqModel::m_Receivers},
        {"ContentIsRead", &FaqModel::m_ContentIsRead},
    };
    return table;
}

// Works on the text form, reading digits up to the first other character: "12" gives 12, "1.0"
// gives 1, and "-1", "1a" and empty text give 0.
int FaqModel::status() const {
    const auto text = CardJson::text(m_Status);
    int value = 0;
    for (char c : text) {
        // The limit is tested before the multiplication: at most 100000000 * 10 + 9 = 1000000009
        // is reached, which still fits a 32-bit int.
        if (c < '0' || c > '9' || value > 100000000)
            return c == '.' ? value : 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace oscava
