// Every test program runs with the hooks the start-up hands the lower
// folders (the release sequence behind Shutdown, the frame step behind
// frame_update, the level play's reset), as the game itself does.
#include <gtest/gtest.h>

#include "spine/startup.h"

namespace {

class start_up_hooks : public ::testing::Environment {
public:
    void SetUp() override { game_install_hooks(); }
};

::testing::Environment* const hooks = ::testing::AddGlobalTestEnvironment(new start_up_hooks);

}  // namespace
