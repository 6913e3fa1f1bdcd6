/*
 * Ties each reply key of a message to its field; ClassUtils fills records through this table, and
 * Database takes its column names from it.
 */
#include "Oscava/records/CardMessageModel.h"

namespace oscava {

const PropertyTable<CardMessageModel>& CardMessageModel::properties() {
    static const PropertyTable<CardMessageModel> table{
        {"Context", &CardMessageModel::m_Context}, {"Title", &CardMessageModel::m_Title},
        {"Type", &CardMessageModel::m_Type},       {"Flag", &CardMessageModel::m_Flag},
        {"ID", &CardMessageModel::m_ID},           {"Sno", &CardMessageModel::m_Sno},
    };
    return table;
}

} // namespace oscava
