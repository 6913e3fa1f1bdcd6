/*
 * Builds the memory-cache key from a hash of the address, the rounding flag and, when compressing,
 * the target size.
 */
#include "PXLibrary/PXImageOption.h"

#include "PXLibrary/PXUtil.h"

#include <cmath>
#include <cstdio>

std::string PXImageOption::cacheKey() const {
    const std::string hash = PXUtil::hashString(m_url);
    const std::string round = m_roundCorner ? "1" : "0";
    if (!m_compress)
        return hash + "_" + round;
    char size[64];
    // A size of 100 by 80.4 with rounding ends the key in "_100_80_1".
    std::snprintf(size, sizeof size, "_%.0f_%.0f_", double(float(m_compressSize.width)),
                  double(float(m_compressSize.height)));
    return hash + size + round;
}
