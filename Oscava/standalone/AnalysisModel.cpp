/*
 * Pairs the four reply keys with the record's fields in one table, built on the first call and
 * shared afterwards.
 */
#include "Oscava/standalone/AnalysisModel.h"

namespace oscava {

const PropertyTable<AnalysisModel>& AnalysisModel::properties() {
    static const PropertyTable<AnalysisModel> table{
        {"Area", &AnalysisModel::m_Area},
        {"Code", &AnalysisModel::m_Code},
        {"Count", &AnalysisModel::m_Count},
        {"Name", &AnalysisModel::m_Name},
    };
    return table;
}

} // namespace oscava
