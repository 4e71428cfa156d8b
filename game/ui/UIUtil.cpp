/*
 * Makes a button pulse and forwards ad-ready requests to the ad facade. Shake starts the Pulse
 * coroutine and hands its caller the same helper object the coroutine reads, so setting isFinish
 * from outside ends the loop.
 */
#include "game/ui/UIUtil.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/time/Task.h"
#include "engine/time/Waits.h"
#include "engine/ui/Button.h"
#include "game/sdk/AdPlatformSelect.h"
#include "game/sdk/AdSingleton.h"

namespace {
constexpr float kCloseEnough = 0.1f;
constexpr float kEase = 0.3f;
constexpr int kRestMs = 200;

bool Runs(const lf::Ref<lf::Button>& button) {
    return button && button->enabled();
}

// Not a member coroutine: it holds the button by handle and checks it after every wait, so a
// destroyed button ends the pulse instead of being touched.
lf::Task Pulse(lf::Ref<lf::Button> button, std::shared_ptr<UIUtil::UniAniHelper> helper, glm::vec3 from,
               glm::vec3 to) {
    // isFinish is read only here, between two strokes, so a stroke under way and its rest still
    // run out.
    while (!helper->isFinish && Runs(button)) {
        // From 1 to 1.2 on each axis the distance starts at about 0.35 and shrinks to 0.7 of
        // itself per frame, so it falls below 0.1 after four frames.
        while (button && glm::length(button->transform().localScale() - to) > kCloseEnough &&
               button->enabled()) {
            try {
                lf::Transform& t = button->transform();
                t.localScale(t.localScale() + (to - t.localScale()) * kEase);
            } catch (const std::exception& e) {
                lf::Log::Warning(std::string("Shake: ") + e.what());
            }
            // Outside the try block, so a failed step still waits a frame instead of looping
            // without end within one.
            co_await lf::NextFrame{};
        }
        co_await lf::Delay(kRestMs);
        std::swap(from, to);
    }
}
}  // namespace

std::shared_ptr<UIUtil::UniAniHelper> UIUtil::Shake(lf::Button& button, glm::vec3 origin, float max) {
    if (glm::dot(origin, origin) < 9.9999994e-11f) origin = glm::vec3(1.0f);
    auto helper = std::make_shared<UniAniHelper>();
    helper->origin = origin;
    Pulse(lf::Ref<lf::Button>(button), helper, origin, origin * max);
    return helper;
}

void UIUtil::CheckUntilAdReady(lf::Button*, const std::string& scene, std::function<void()> finishAction) {
    if (AdPlatformSelect* facade = Ad::Singleton<AdPlatformSelect>::Instance())
        facade->IsAdReady(scene, std::move(finishAction));
}
