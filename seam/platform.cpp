/*
 * Drives the active backend and the replay files through one shared platform_state. platform_start
 * checks the paths, opens the replay to read and takes its setup, creates the recording, then
 * opens the backend, in that order, and any failure undoes what was done through platform_stop.
 * After each present, platform_latch_input takes the frame's input from the replay or from the
 * devices (passing device input through the hook), keeps it for the engine and appends it to the
 * recording. Quitting comes from a quit event bit or from a flag the signal handlers set.
 */
#include "seam/platform.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <csignal>
#include <filesystem>
#include <system_error>

#include "seam/replay.h"

namespace {

struct platform_state {
    const platform_backend* backend = nullptr;
    platform_options options;
    bool open = false;
    // What the engine reads until the next latch; platform_use_input may overwrite it in between.
    frame_input input{};
    bool quit = false;
    replay_file record;
    replay_file replay;
    // True while frames come from the replay file; cleared when it runs out, which also turns
    // platform_replay_finished and the online readers off.
    bool replaying = false;
    bool replay_finished = false;  // the replay's last frame has been latched
};

platform_state platform;
platform_input_hook_fn input_hook = nullptr;

// Both paths lead to one file (or would, once the second is made).
bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    // equivalent fails when either file does not exist yet, as the recording usually does not, so
    // the paths are then compared after weakly_canonical, which resolves the existing part and
    // keeps the rest as written.
    if (std::filesystem::equivalent(a, b, error)) return true;
    std::filesystem::path ca = std::filesystem::weakly_canonical(a, error);
    // A path that cannot be resolved falls back to comparing the two texts as given.
    if (error) return a == b;
    std::filesystem::path cb = std::filesystem::weakly_canonical(b, error);
    if (error) return a == b;
    return ca == cb;
}

// A file can be written at path later: it is not a folder, and its folder
// exists and takes files.
bool can_write(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::path p(path);
    if (std::filesystem::is_directory(p, ec)) {
        *error = "cannot write '" + path + "': it is a folder";
        return false;
    }
    std::filesystem::path folder = p.parent_path();
    // A bare file name has an empty parent: the current folder is checked instead.
    if (folder.empty()) folder = ".";
    if (!std::filesystem::is_directory(folder, ec)) {
        *error = "cannot write '" + path + "': no folder '" + folder.string() + "'";
        return false;
    }
    // access checks write permission on the folder; on refusal errno's text goes into the message.
    if (access(folder.c_str(), W_OK) != 0) {
        *error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool platform_start(const platform_backend* backend, const platform_options& options, std::string* error) {
    // Any earlier run is stopped first, so its backend and files are closed before the state is
    // replaced.
    platform_stop();
    platform.backend = backend;
    platform.options = options;
    platform.input = {};
    platform.quit = false;
    platform.replaying = false;
    platform.replay_finished = false;
    // Recording into the replay being read would empty it before a frame of
    // it is read: refuse the pair before either file is touched.
    if (!options.replay_path.empty() && !options.record_path.empty() &&
        same_file(options.replay_path, options.record_path)) {
        *error = "--record and --replay name the same file '" + options.record_path + "'";
        return false;
    }
    // The screenshot path is checked before any replay file is opened or the backend starts, so a
    // bad path fails at once.
    if (!options.screenshot_path.empty() && !can_write(options.screenshot_path, error)) return false;
    if (!options.replay_path.empty()) {
        if (!replay_open(&platform.replay, options.replay_path, error)) return false;
        platform.replaying = true;
        // The run plays as it was recorded, or not at all.
        if (!platform_replay_setup(options.setup, options.players_given, &platform.options.setup, error)) {
            platform_stop();
            return false;
        }
    }
    if (!options.record_path.empty() &&
        !replay_create(&platform.record, options.record_path, platform.options.setup, error)) {
        platform_stop();
        return false;
    }
    // The backend opens last, so a refused option never opens the display or sound.
    if (!backend->open(error)) {
        platform_stop();
        return false;
    }
    platform.open = true;
    // Seeds the latched timer so platform_timer_read has a value before the first latch.
    platform.input.timer = backend->timer_now();
    return true;
}

void platform_stop() {
    // The backend is closed only if it was opened; replay_close closes only a file that is set, so
    // stop can follow any step of start.
    if (platform.open && platform.backend) platform.backend->close();
    platform.open = false;
    replay_close(&platform.record);
    replay_close(&platform.replay);
    platform.replaying = false;
}

const platform_options& platform_get_options() { return platform.options; }
const platform_backend* platform_get_backend() { return platform.backend; }

platform_latch_result platform_latch_input(std::string* error) {
    // Before start or after stop nothing is latched and the result is OK.
    if (!platform.open) return PLATFORM_LATCH_OK;
    frame_input in{};
    // An online recording's frames are the game's to read: presents only
    // keep the devices serviced.
    if (platform.replaying && platform.options.setup.online) {
        frame_input live{};
        platform.backend->poll(&live);
        live.timer = platform.backend->timer_now();
        platform.input = live;
        if (live.events & FRAME_EVENT_QUIT) platform.quit = true;
        return PLATFORM_LATCH_OK;
    }
    if (platform.replaying) {
        // replay_read gives 1 for a frame, 0 at the end and -1 for a malformed line.
        int r = replay_read(&platform.replay, &in, error);
        if (r < 0) return PLATFORM_LATCH_ERROR;
        if (r == 0) {
            // At the end the last replayed frame stays latched.
            platform.replaying = false;
            return PLATFORM_LATCH_END;
        }
        // replay_more looks at the frame already read ahead, so the flag is set on the latch of
        // the last frame itself: with three frames, the third latch sets it.
        platform.replay_finished = !replay_more(&platform.replay);
        // Keep the devices serviced (window events) without using them.
        frame_input live{};
        // The live sample is thrown away except its quit bit, so closing the window still ends a
        // replay.
        platform.backend->poll(&live);
        if (live.events & FRAME_EVENT_QUIT) platform.quit = true;
    } else {
        platform.backend->poll(&in);
        in.timer = platform.backend->timer_now();
        // The hook sees device input with its timer already set, so what it changes is recorded
        // and used below.
        if (input_hook) input_hook(&in);
    }
    platform.input = in;
    if (in.events & FRAME_EVENT_QUIT) platform.quit = true;
    // Every latched frame, replayed or live, is appended; replay_write does nothing when no
    // recording is open.
    replay_write(&platform.record, in);
    return PLATFORM_LATCH_OK;
}

// False again once replaying is cleared at the end, even though replay_finished stays set.
bool platform_replay_finished() { return platform.replaying && platform.replay_finished; }

bool platform_replay_setup(const replay_setup& asked, bool players_asked, replay_setup* out, std::string* error) {
    // Without --replay the asked setup is taken as is; with one it is checked against the open
    // file.
    if (platform.options.replay_path.empty()) {
        *out = asked;
        return true;
    }
    return replay_apply_setup(platform.replay, asked, players_asked, out, error);
}

const frame_input& platform_input() { return platform.input; }

int platform_replay_next(frame_input* out, std::string* error) {
    // Offline replays are read by the latch instead, so these return 0 and the two readers never
    // take the same frames.
    if (!platform.replaying || !platform.options.setup.online) return 0;
    return replay_read(&platform.replay, out, error);
}

int platform_replay_peek(frame_input* out, std::string* error) {
    if (!platform.replaying || !platform.options.setup.online) return 0;
    return replay_peek(&platform.replay, out, error);
}

// The next latch overwrites it again.
void platform_use_input(const frame_input& input) { platform.input = input; }

void platform_set_input_hook(platform_input_hook_fn hook) { input_hook = hook; }

// The latched value, so every read within one frame gives the same count.
uint16_t platform_timer_read() { return platform.input.timer; }

namespace {

// volatile sig_atomic_t lets the handler's store reach the main loop; nothing here clears it once
// set.
volatile std::sig_atomic_t quit_signalled = 0;

void on_quit_signal(int) { platform_request_quit(); }

}  // namespace

bool platform_quit_requested() { return platform.quit || quit_signalled; }

void platform_request_quit() { quit_signalled = 1; }

void platform_catch_quit_signals() {
    // Flags are left at zero and the mask empty, so only the signal being handled is blocked while
    // its handler runs.
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
