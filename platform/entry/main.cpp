// The PC entry: picks the backend, shows the boot picture, starts the timer,
// pads and sound output, finds and opens the pack file, then runs the game.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/exit.h"
#include "core/timer.h"
#include "gfx/video.h"
#include "input/control.h"
#include "pak/pack.h"
#include "platform/headless/headless.h"
#include "seam/platform.h"
#include "seam/save_dir.h"
#include "sound/output.h"
#include "spine/boot.h"
#include "spine/boot_picture.h"
#include "spine/check.h"
#include "spine/options.h"
#include "spine/startup.h"

#ifdef VYK_HAVE_SDL
#include "platform/sdl/sdl_backend.h"
#endif
#ifdef VYK_HAVE_NET
#include "platform/net/enet_transport.h"
#include "seam/net_transport.h"
#endif
#ifdef VYK_HAVE_WEB
#include "platform/web/web_backend.h"
#endif

namespace {

bool is_file(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string executable_dir() {
    char buffer[4096];
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return "";
    buffer[n] = '\0';
    char* slash = std::strrchr(buffer, '/');
    if (!slash) return "";
    slash[1] = '\0';
    return buffer;
}

// The pack: "-pak FILE" as given, or "-pak DIR", a folder of loose files
// read as the pack built from it (opened as given); otherwise vyk.pak in the
// current directory, then beside the executable. Sets boot_path to its
// directory and returns the path to open: through the boot path's rules, or
// as found when its directory is longer than the boot path holds. Halts
// naming every path tried when none is found.
std::string find_pack(const std::string& pak_option) {
    std::vector<std::string> tried;
    if (!pak_option.empty()) {
        if (is_folder(pak_option)) return pak_option;
        tried.push_back(pak_option);
    } else {
        tried.push_back("vyk.pak");
        std::string dir = executable_dir();
        if (!dir.empty()) tried.push_back(dir + "vyk.pak");
    }
    for (const std::string& path : tried) {
        if (!is_file(path)) continue;
        std::size_t slash = path.rfind('/');
        std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
        std::strncpy(boot_path, dir.c_str(), BOOT_PATH_SIZE - 1);
        boot_path[BOOT_PATH_SIZE - 1] = '\0';
        boot_iso_names = 0;
        if (dir.size() >= BOOT_PATH_SIZE) return path;
        std::string opened = boot_file_path(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
        return opened.size() + 1 >= BOOT_PATH_SIZE ? path : opened;
    }
    std::string list;
    for (const std::string& path : tried) list += "\n  " + path;
    halt("Unable to find the pack file; tried:%s\n", list.c_str());
}

// The browser build has one backend, which runs headless runs itself (the
// page still shows them).
const platform_backend* choose_backend(bool headless) {
#if defined(VYK_HAVE_WEB)
    (void)headless;
    return web_backend();
#elif defined(VYK_HAVE_SDL)
    return headless ? headless_backend() : sdl_backend();
#else
    (void)headless;
    return headless_backend();
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const char* const* args = argv;
    game_options options;
    std::string bad;
    if (!options_parse(argc, args, &options, &bad)) {
        std::string usage = options_usage(bad);
        console_write(usage.data(), usage.size());
        // The usage text's first line, on standard error too.
        exit_report(nullptr, usage.substr(0, usage.find('\n')).c_str());
        return 1;
    }
    if (options.help) {
        std::string usage = options_usage("");
        console_write(usage.data(), usage.size());
        return 0;
    }
    save_dir_set(options.platform.save_dir);
#ifdef VYK_HAVE_NET
    net_set_transport(enet_transport());
#endif
    const platform_backend* backend = choose_backend(options.platform.headless);
    int status = 0;
    try {
        console_print("Startup of Vyk - %s backend\n", backend->name);
        video_init();
        std::string error;
        if (!platform_start(backend, options.platform, &error)) halt("%s\n", error.c_str());
        platform_catch_quit_signals();

        static uint8_t picture[BOOT_PICTURE_WIDTH * BOOT_PICTURE_HEIGHT];
        static uint8_t palette[768];
        boot_picture_draw(picture, palette);
        for (int i = 0; i < 2; ++i) {
            video_set_palette(palette);
            video_present(picture);
        }
        timer_init();
        control_ps2init();
        sound_output_start();

        std::string path = find_pack(options.pak);
        const char* loader_name = options.pak.empty() ? "vyk.pak" : options.pak.c_str();
        pack_system_open(path.c_str(), loader_name);
        game_install_hooks();
        if (options.check)
            status = data_check_pack(loader_name);
        else
            game_main(argc, args);
    } catch (const program_exit& end) {
        status = end.status;
    }
    pack_system_close();
    platform_stop();
    return status;
}
