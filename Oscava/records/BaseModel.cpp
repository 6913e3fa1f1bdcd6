/*
 * Maps the envelope's keys msg, obj and success to the private members that hold them.
 */
#include "Oscava/records/BaseModel.h"

namespace oscava {

const PropertyTable<BaseModel>& BaseModel::properties() {
    static const PropertyTable<BaseModel> table{
        {"msg", &BaseModel::m_msg},
        {"obj", &BaseModel::m_obj},
        {"success", &BaseModel::m_success},
    };
    return table;
}

} // namespace oscava
