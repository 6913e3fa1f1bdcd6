#pragma once

#include "PXLibrary/WriteAction.h"

#include <functional>
#include <memory>

class NetworkHeader;

// Following a club: the question first ("确定" sends the join, "取消" nothing); while a join is on
// its way, taps ask nothing and send nothing. One per screen with join buttons.
class ClubJoin final {
public:
    // join sends the request and hands it back (nothing when it sent none).
    using Send = std::function<std::shared_ptr<NetworkHeader>()>;

    void confirm(Send join);

private:
    // shared with the question, which may be answered after its screen went
    std::shared_ptr<WriteAction> m_joining = std::make_shared<WriteAction>();
};
