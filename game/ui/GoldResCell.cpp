/*
 * Keeps the gold number on screen in step with the stored gold. PlatformDetermination activates
 * one of two layouts and caches its parts; from then on, switching the component on or off shows
 * or hides that layout's graphics through ShowParts. Update polls the storage on a timer instead
 * of being told of changes, so a caller that needs the new amount at once has to call Refresh.
 */
#include "game/ui/GoldResCell.h"

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/GameMaster.h"
#include "game/manager/StorageManager.h"

void GoldResCell::Awake() {
    Singleton<GoldResCell>::Awake();
}

void GoldResCell::PlatformDetermination() {
    bool isPixel = GameMaster::style == GameInfor::GC_PIXEL;
    lf::GameObject* chosen = (isPixel ? pixel : hd).get();
    lf::GameObject* other = (isPixel ? hd : pixel).get();
    // Returning before anything is changed leaves UseUIObj unset on a first attempt, so the next
    // OnEnable tries again.
    if (!chosen) {
        lf::Log::Warning(fmt::format("GoldResCell has no {} layout", isPixel ? "pixel" : "hd"));
        return;
    }
    lf::Transform* number = chosen->transform().Find("TextNumber");
    lf::Transform* end = chosen->transform().Find("EndPos");
    text = lf::Ref<lf::Text>(number ? number->GetComponent<lf::Text>() : nullptr);
    endPos = lf::Ref<lf::RectTransform>(end ? dynamic_cast<lf::RectTransform*>(end) : nullptr);
    chosen->SetActive(true);
    if (other) other->SetActive(false);
    UseUIObj = lf::Ref<lf::GameObject>(chosen);
    lf::Log::InfoContext(isPixel ? "GC_PIXEL" : "GC_HD", *chosen);
}

void GoldResCell::Start() {
    PlatformDetermination();
    enabled(false);  // hidden until a screen switches the counter on
}

// Only the graphics are switched, not the layout object, which stays active along with its EndPos
// child.
void GoldResCell::ShowParts(bool on) {
    lf::GameObject* use = UseUIObj.get();
    if (!use) return;
    // The layout's own background pill goes with the coin and the number.
    if (auto* pill = use->GetComponent<lf::Image>()) pill->enabled(on);
    if (lf::Transform* img = use->transform().Find("Image"))
        if (auto* i = img->GetComponent<lf::Image>()) i->enabled(on);
    if (lf::Transform* num = use->transform().Find("TextNumber"))
        if (auto* t = num->GetComponent<lf::Text>()) t->enabled(on);
}

void GoldResCell::OnEnable() {
    // ShowParts does nothing without a chosen layout, so one is picked here if Start has not done
    // it yet.
    if (!UseUIObj) PlatformDetermination();
    ShowParts(true);
}

void GoldResCell::OnDisable() {
    ShowParts(false);
}

void GoldResCell::Update() {
    timer += lf::Time::deltaTime();
    // The test is strict: with frames of 0.25 s the timer reads 1.0 on the fourth frame after a
    // refresh and passes only on the fifth, at 1.25.
    if (timer > 1.0f) Refresh();
}

void GoldResCell::Refresh() {
    timer = 0.0f;
    if (lf::Text* t = text.get()) t->text(std::to_string(StorageManager::Instance().userStorageInfo.goldNum));
}

namespace {
const auto kReg = lf::Register<GoldResCell>("GoldResCell")
                      .Field("text", &GoldResCell::text)
                      .Field("endPos", &GoldResCell::endPos)
                      .Field("hd", &GoldResCell::hd)
                      .Field("pixel", &GoldResCell::pixel)
                      .Field("UseUIObj", &GoldResCell::UseUIObj)
                      .Field("timer", &GoldResCell::timer);
}  // namespace
