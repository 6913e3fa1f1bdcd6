#pragma once

#include "PXLibrary/WriteAction.h"

#include <functional>
#include <memory>

// Following a club: the question first ("确定" sends the join, "取消" nothing); while a join is on
// its way, taps ask nothing and send nothing. One per screen with join buttons.
class ClubJoin final {
public:
    // join sends the request and tracks it in the write it is given.
    using Send = std::function<void(WriteAction&)>;

    void confirm(Send join);

private:
    // shared with the question, which may be answered after its screen went
    std::shared_ptr<WriteAction> m_joining = std::make_shared<WriteAction>();
};
