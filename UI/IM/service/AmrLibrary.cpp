/*
 * Opens the codec library once and keeps its table of calls for the rest of the run. A failed load
 * is kept as well: later calls get the same null without another try.
 */
#include "UI/IM/service/AmrLibrary.h"

#include "platform/SystemLibrary.h"

#include <memory>

namespace {

std::unique_ptr<AmrLibrary> load() {
    static const platform::SystemLibrary libraries{"libopencore-amrnb.so.0"};
    return libraries.calls<AmrLibrary>(
        [](const platform::SystemLibrary& library, AmrLibrary& calls) {
            bool complete = true;
// resolve stands left of &&, so each name is looked up even after an earlier one failed.
#define ILANYI_AMR_RESOLVE(name) complete = library.resolve(calls.name, #name) && complete;
            ILANYI_AMR_CALLS(ILANYI_AMR_RESOLVE)
#undef ILANYI_AMR_RESOLVE
            return complete;
        });
}

} // namespace

const AmrLibrary* AmrLibrary::shared() {
    static const std::unique_ptr<AmrLibrary> library = load();
    return library.get();
}
