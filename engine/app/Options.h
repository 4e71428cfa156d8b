#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace lf {

/// The command line of `limbfall`.
struct AppOptions {
    bool headless = false;         ///< no window, GL context or audio device
    int frames = -1;               ///< exit after this many frames (-1: run until quit)
    std::string screenshot;        ///< PNG of the last frame
    std::string style;             ///< "hd" or "pixel" overrides the scene's style; "" keeps it
    std::string dataDir;           ///< persistent data folder ("" = SDL's pref path)
    std::string contentDir;        ///< content folder ("" = next to the executable)
    std::string scene = "Main";    ///< scene under content/Scenes/
    int level = 0;                 ///< level number to play (0 = the stored one)
    std::optional<uint64_t> seed;  ///< seed of the shared random source
    std::string logFile;           ///< also log to this file
    std::string show;              ///< a screen the game opens once its first level has loaded
    bool dev = false;              ///< development switch: the developer tool and its keys stay on
    bool checkContent = false;     ///< check the content's levels and scenes instead of playing
    bool bot = false;              ///< the game plays itself through pointer input (game/tool/Bot)
    std::string botReport;         ///< JSON table of the levels the bot played ("" = none)
    int botLevels = 0;             ///< the bot quits after this many levels won (0 = plays on)
    double botTimeout = 60.0;      ///< seconds of game time before the bot gives a level up and restarts it
    std::string killGif;           ///< animated GIF of the run's last lethal hit, written at exit ("" = none)
    std::string quality = "auto";  ///< HD render quality: auto (adapts to the frame time), low, medium, high
    std::string stats;             ///< JSON frame statistics written at exit ("" = none)
};

/// Reads the command line into `out`. Numbers are decimal (a leading zero is no octal prefix) and
/// checked against their ranges; a non-number, a value out of range and an unwritable
/// `--screenshot` target are reported naming the option. Returns nothing on success, else the
/// exit status after printing (0 for --help, 2 for bad options).
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);

/// Empty when `file` can be opened for writing (an existing entry is not changed, a missing one
/// is created and removed again), else the reason.
std::string CheckWritableFile(const std::string& file);

}  // namespace lf
