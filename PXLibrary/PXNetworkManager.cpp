/*
 * Lets the header's own download flag decide alone whether a reply passes.
 */
#include "PXLibrary/PXNetworkManager.h"

bool PXNetworkManager::filter(NetworkHeader& header) {
    return header.isDownload();
}
