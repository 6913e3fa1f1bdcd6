#include "PXLibrary/PXNetworkManager.h"

bool PXNetworkManager::filter(NetworkHeader& header) {
    return header.reqType() == 0 || header.reqType() == 1;
}
