// The command line of `limbfall`: every number is read as plain decimal text and checked against
// its range, with a message that names the option and says what was wrong.
#include "engine/app/Options.h"

#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>

#include <fmt/format.h>

namespace lf {

namespace {

// A value as it appears in a message: quoted, and cut when it is long.
std::string Shown(const std::string& text) {
    constexpr size_t kMax = 40;
    // Text of exactly 40 bytes is still shown whole; one of 50 shows its first 40, three dots and
    // the full length.
    if (text.size() <= kMax) return "\"" + text + "\"";
    return "\"" + text.substr(0, kMax) + "...\" (" + std::to_string(text.size()) + " characters)";
}

// Decimal digits with an optional leading minus; a leading zero is a zero, never octal.
template <class Int>
Int ParseWhole(const std::string& name, const std::string& text, Int min, Int max) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // The scan covers the whole text before any conversion, so "12abc", "+5", " 7" and a lone "-"
    // are all turned down as non-numbers. A minus passes only in first place with something after
    // it.
    bool digits = !text.empty();
    for (size_t i = 0; i < text.size(); ++i)
        digits &= std::isdigit(static_cast<unsigned char>(text[i])) ||
                  (i == 0 && text[i] == '-' && text.size() > 1);
    const std::string range = fmt::format("not in range {} to {}", min, max);
    if (!digits) throw CLI::ValidationError(name, Shown(text) + " is not a number");
    // from_chars takes no minus sign for an unsigned type and would report "-5" as malformed.
    // Testing the sign first gives the range message instead. It also means "-0" is refused
    // wherever the minimum is zero or more.
    if (text[0] == '-' && min >= 0) throw CLI::ValidationError(name, Shown(text) + " is " + range);
    Int value{};
    auto [end, ec] = std::from_chars(first, last, value, 10);
    // Digits that do not fit Int end here, so a number too large for the type gets the same range
    // message as one that fits but exceeds max.
    if (ec == std::errc::result_out_of_range) throw CLI::ValidationError(name, Shown(text) + " is " + range);
    if (ec != std::errc() || end != last) throw CLI::ValidationError(name, Shown(text) + " is not a number");
    if (value < min || value > max) throw CLI::ValidationError(name, Shown(text) + " is " + range);
    return value;
}

// A finite decimal number greater than `above` and at most `max`.
double ParseReal(const std::string& name, const std::string& text, double above, double max) {
    // The lower bound is exclusive and the upper one inclusive, which the message spells out: with
    // 0 and 86400, "0" is refused and "86400" accepted.
    const std::string range =
        fmt::format("not in range: expected more than {:g} and at most {:g}", above, max);
    char* end = nullptr;
    // strtod reports overflow and underflow through errno and does not clear it on success, so an
    // old value must be wiped before the call.
    errno = 0;
    // strtod would skip leading white space, so such text never reaches it. end then stays null,
    // which fails the comparison below and makes " 5" a non-number.
    double value = text.empty() || std::isspace(static_cast<unsigned char>(text[0]))
                       ? 0.0
                       : std::strtod(text.c_str(), &end);
    // Stopping before the end of the text means trailing characters, as in "60s". strtod also
    // reads hexadecimal floats such as "0x1p4", hence the search for x and p.
    if (text.empty() || end != text.c_str() + text.size() || std::isnan(value) ||
        text.find_first_of("xXpP") != std::string::npos)
        throw CLI::ValidationError(name, Shown(text) + " is not a number");
    // "inf" parses as a number and "1e400" overflows, so both are reported as out of range rather
    // than as malformed.
    if (errno == ERANGE || !std::isfinite(value) || value <= above || value > max)
        throw CLI::ValidationError(name, Shown(text) + " is " + range);
    return value;
}

// Registers an option that CLI11 hands over as raw text, so ParseWhole alone decides what counts
// as a number. The callback holds out by reference, so the target must outlive the parse; name and
// limits are copied. A missing option leaves out at its default.
template <class Int>
CLI::Option* AddWhole(CLI::App& cli, const std::string& name, Int& out, Int min, Int max,
                      const std::string& help) {
    return cli.add_option_function<std::string>(
        name, [&out, name, min, max](const std::string& v) { out = ParseWhole<Int>(name, v, min, max); },
        help);
}

// The counterpart of AddWhole for fractional values, with the same lifetime rule for out.
CLI::Option* AddReal(CLI::App& cli, const std::string& name, double& out, double above, double max,
                     const std::string& help) {
    return cli.add_option_function<std::string>(
        name, [&out, name, above, max](const std::string& v) { out = ParseReal(name, v, above, max); }, help);
}

}  // namespace

std::string CheckWritableFile(const std::string& file) {
    // An existing entry is opened as it is (no truncation, no blocking on a FIFO); a new file is
    // created and removed again, so a failed run leaves nothing behind.
    int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Remembers whether the probe itself made the file, since only then may it be removed.
    bool created = false;
    if (fd < 0 && errno == ENOENT) {
        // O_EXCL makes the call fail if something else created the entry after the first open, so
        // created is never true for a file that belongs to another program.
        fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    // errno still belongs to the last open that failed: the first one for, say, a permission
    // error, the second when a missing file could not be created.
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (created) ::unlink(file.c_str());
    return {};
}

// Values go straight into o as they are parsed, so after an error it may be partly filled and the
// caller should use the returned status instead.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& o) {
    constexpr int kMaxInt = std::numeric_limits<int>::max();
    CLI::App cli{"Limbfall: grab a ragdoll by a limb, drag it over the wall and let go onto the hazards.",
                 "limbfall"};
    cli.add_flag("--headless", o.headless, "Run without a window, GL context or audio device");
    // The minimum of 1 keeps the default of -1, run until quit, out of reach of the command line.
    AddWhole(cli, "--frames", o.frames, 1, kMaxInt, "Exit after N frames");
    cli.add_option("--screenshot", o.screenshot,
                   "Write the last frame as a PNG file (works with no display)");
    cli.add_option("--style", o.style, "Art set: hd or pixel (default: the scene's)")
        ->check(CLI::IsMember({"hd", "pixel"}));
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (default: the user's preference folder)");
    cli.add_option("--content", o.contentDir, "Content folder (default: content next to the executable)");
    cli.add_option("--scene", o.scene, "Scene under content/Scenes/ to start (default: Main)");
    // Starting at 1 leaves 0 free to mean that no level was asked for.
    AddWhole(cli, "--level", o.level, 1, kMaxInt,
             "Level number to play (decimal), in the main game or the level test scene");
    // The option needs a plain integer to write to, while o.seed is optional; the value is carried
    // over after the parse.
    uint64_t seed = 0;
    auto* seedOpt = AddWhole<uint64_t>(cli, "--seed", seed, 0, std::numeric_limits<uint64_t>::max(),
                                       "Seed of the shared random source (decimal)");
    cli.add_option("--log-file", o.logFile, "Also write the log to this file");
    cli.add_option("--show", o.show,
                   "Open a screen once the first level has loaded: EndView, ShopDialog or SetDialog "
                   "(for screenshots; dialogs take the art set's own template)")
        ->check(CLI::IsMember({"EndView", "ShopDialog", "SetDialog"}));
    cli.add_flag(
        "--dev", o.dev,
        "Development keys: Space pause/resume with the UI hidden, L the tool's level, P/N previous/next "
        "level, G +10000000 gold");
    cli.add_flag("--check-content", o.checkContent,
                 "Check every level and scene of the content folder, list each fault with its file and JSON "
                 "path, and exit (status 2 when there is any)");
    cli.add_flag("--bot", o.bot,
                 "The game plays itself through pointer input: drags characters onto the hazards, takes the "
                 "rewards, closes ads (headless, or in a window to watch)");
    cli.add_option("--bot-report", o.botReport,
                   "With --bot: write a JSON table of the levels played (level, result, attempts, seconds, "
                   "kill cause, escapes)");
    // As 0 cannot be typed, a botLevels of 0 reliably means the option was not given.
    AddWhole(
        cli, "--bot-levels", o.botLevels, 1, kMaxInt,
        "With --bot: quit with status 0 after N levels won (default: play on; in the level test scene: 1)");
    AddReal(cli, "--bot-timeout", o.botTimeout, 0.0, 86400.0,
            "With --bot: seconds of game time before a level is given up and restarted (default 60)");
    cli.add_option(
           "--quality", o.quality,
           "HD render quality: auto (steps MSAA, shadow map and render scale down when frames miss 60 FPS "
           "and back up when there is room), low, medium or high (default auto)")
        ->check(CLI::IsMember({"auto", "low", "medium", "high"}));
    cli.add_option(
        "--stats", o.stats,
        "At exit write JSON frame statistics: frame count, frame time median/95th/99th percentile/max, "
        "frames over 16.7 ms, draw calls per frame, peak RSS, quality steps taken");
    cli.add_option(
        "--kill-gif", o.killGif,
        "Write the run's last lethal hit as an animated GIF at exit (renders offscreen, headless too)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit prints the help or the error text and returns CLI11's own code, which is zero for
        // help. Its various error codes are folded into the single status 2.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Testing the count instead of the value keeps "--seed 0" distinct from no seed at all.
    if (seedOpt->count()) o.seed = seed;
    // A screenshot that cannot be written fails now, not after every frame has run.
    if (!o.screenshot.empty()) {
        if (std::string why = CheckWritableFile(o.screenshot); !why.empty()) {
            std::cerr << "--screenshot: cannot write " << Shown(o.screenshot) << ": " << why << "\n";
            return 2;
        }
    }
    // The GIF is also written only at exit, so its target gets the same early probe. It runs after
    // the screenshot's, and the first failure ends the parse.
    if (!o.killGif.empty()) {
        if (std::string why = CheckWritableFile(o.killGif); !why.empty()) {
            std::cerr << "--kill-gif: cannot write " << Shown(o.killGif) << ": " << why << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace lf
