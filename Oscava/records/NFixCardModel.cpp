/*
 * Ties each JSON key of a found card to the field that keeps its value.
 */
#include "Oscava/records/NFixCardModel.h"

namespace oscava {

const PropertyTable<NFixCardModel>& NFixCardModel::properties() {
    // Built on the first call and kept, so the returned reference stays valid for later callers.
    static const PropertyTable<NFixCardModel> table{
        {"FromCardID", &NFixCardModel::m_FromCardID},
        {"FromName", &NFixCardModel::m_FromName},
        {"ToIDNo", &NFixCardModel::m_ToIDNo},
        {"ToName", &NFixCardModel::m_ToName},
        {"DATETIME", &NFixCardModel::m_DATETIME},
        {"Tel", &NFixCardModel::m_Tel},
        {"Email", &NFixCardModel::m_Email},
        {"Addr", &NFixCardModel::m_Addr},
        {"Sno", &NFixCardModel::m_Sno},
    };
    return table;
}

} // namespace oscava
