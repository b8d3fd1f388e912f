// A scene script on arbitrary text ("data/scenes/fuzz.txt"), played as the
// game plays it: headless, through the frame step, with the still pictures
// "a" and "b" and the animated picture "c" in the pack for its lines to
// name. A run is cut after FUZZ_SCENE_FRAMES presented frames, which ends it
// normally; every input must end, never crash.
#include "fuzz/data_fuzz.h"
#include "game/scene.h"
#include "gfx/video.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"

namespace {

// Enough for every frame of a few animations at their 3 hundredths, and
// for a frame of a long delay to be cut short.
constexpr long FUZZ_SCENE_FRAMES = 120;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The frame step and the shutdown's release sequence, as main installs them.
    static const bool hooks_installed = (game_install_hooks(), true);
    (void)hooks_installed;
    fuzz_open_pack("data/scenes/fuzz.txt", data, size);
    video_init();
    platform_options options;
    options.headless = true;
    options.frames = FUZZ_SCENE_FRAMES;
    std::string error;
    if (!platform_start(headless_backend(), options, &error)) {
        fuzz_release();
        return 0;
    }
    fuzz_run([] { scene_play("data/scenes/fuzz.txt"); });
    platform_stop();
    return 0;
}
