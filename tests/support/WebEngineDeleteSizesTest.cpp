// The web engine's deletes of another size are let through (WebEngineDeleteSizes.cpp); ours are
// not.
#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
struct Small {
    int value = 1;
};
struct Large : Small {
    long more[8] = {};
};

Small* volatile g_escaped = nullptr;

// A Large deleted through a pointer to Small: a sized delete with Small's size.
void deleteThroughTheSmallerType() {
    g_escaped = new Large;
    delete g_escaped;
}
#endif

TEST(WebEngineDeleteSizes, OurOwnDeleteOfAnotherSizeIsStillReported) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_DEATH(deleteThroughTheSmallerType(), "new-delete-type-mismatch");
#else
    GTEST_SKIP() << "only AddressSanitizer checks the size of a delete";
#endif
}

} // namespace
