/*
 * Keeps one process-wide folder path, looked up from SDL on first use and then cached; when a
 * folder was set earlier, SDL is not asked at all.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>

#include <stdexcept>

namespace lf {

namespace {
std::filesystem::path g_path;
bool g_set = false;
}  // namespace

const std::filesystem::path& DataFolder::Path() {
    if (!g_set) {
        char* p = SDL_GetPrefPath("Limbfall", "Limbfall");
        if (!p) throw std::runtime_error(std::string("no persistent data folder: ") + SDL_GetError());
        g_path = p;
        SDL_free(p);
        g_set = true;
    }
    return g_path;
}

void DataFolder::Set(std::filesystem::path folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Throws before g_path changes, so a failed call leaves the earlier folder in force.
    if (ec)
        throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + ec.message());
    g_path = std::move(folder);
    g_set = true;
}

}  // namespace lf
