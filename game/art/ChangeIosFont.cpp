/*
 * Replaces a text's font once, in Awake, when the run uses the pixel style. Each way out before
 * the last line leaves the current font in place.
 */
#include "game/art/ChangeIosFont.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"

namespace {
constexpr const char* kIosFont = "Fonts/iosFont";
}

void ChangeIosFont::Awake() {
    ChangeFont();
}

void ChangeIosFont::ChangeFont() {
    auto* text = GetComponent<lf::Text>();
    if (!text) {
        lf::Log::Warning(
            fmt::format("ChangeIosFont on '{}': no Text on the object; no font changed", name()));
        return;
    }
    // This comes after the Text check, so a missing Text is reported in both styles, and before
    // the load, so the HD style never requests the font.
    if (GameMaster::style != GameInfor::GC_PIXEL) return;
    // A broken font file throws ContentError naming it; the creation handler's log reports it.
    std::shared_ptr<lf::Font> font = lf::Resources::Load<lf::Font>(kIosFont);
    if (!font) {
        lf::Log::Warning(fmt::format("ChangeIosFont on '{}': no font resource {}; the text keeps its font",
                                     name(), kIosFont));
        return;
    }
    text->font(std::move(font));
}

namespace {
const auto kReg = lf::Register<ChangeIosFont>("ChangeIosFont");
}  // namespace
