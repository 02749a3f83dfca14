#include "platform/desktop/PicturesDir.h"

#include <glib.h>

#include <cstdlib>

namespace tv::desktop {

std::filesystem::path screenshotFolder() {
    namespace fs = std::filesystem;
    if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && fs::path(env).is_absolute())
        return fs::path(env) / "Tovrel";
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES); dir && *dir)
        return fs::path(dir) / "Tovrel";
    return fs::path(g_get_home_dir()) / "Pictures" / "Tovrel";
}

}  // namespace tv::desktop
