#pragma once

#include "PXLibrary/NetworkManager.h"

// The image manager's request manager: image downloads are its only successes.
class PXNetworkManager final : public NetworkManager {
public:
    bool filter(NetworkHeader& header) override;
};
