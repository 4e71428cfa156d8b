#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"

namespace lf::test {
namespace {

// A run ends with prefab templates still in the resource cache; their objects are destroyed
// during static destruction and must find the object table alive. (A dead table is a
// use-after-free: it aborts at once in the sanitizer build, now and then in a plain one.)
TEST(ObjectTableDeathTest, ExitWithCachedPrefabsIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Objects destroyed earlier leave the table with free slots, as in any real run.
            for (int i = 0; i < 4; ++i) delete new GameObject("Passing");
            Resources::SetContentRoot(LF_FIXTURES_DIR);
            if (!Resources::LoadPrefab("ui/ClickBinding")) std::exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lf::test
