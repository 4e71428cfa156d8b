// The flying-coin animation of a gold payment (the payment itself is StorageManager::AddGold).
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/time/Waits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/fw/Fw.h"
#include "game/fw/LoadUtil.h"
#include "game/manager/StorageManager.h"
#include "game/ui/GoldResCell.h"

lf::Task StorageManager::AddGoldAnim(glm::vec2 pos, float animDur) {
    lf::GameObject* coinTemplate = LoadUtil::Load<lf::GameObject>("UI/Prefab/MoneyAnim");
    if (!coinTemplate || !Fw::canvas) {
        lf::Log::Warning("No coin template or canvas: gold is paid without coins");
        co_return;
    }
    // A layer over the whole canvas, drawn above everything else.
    lf::GameObject& parentObj = lf::GameObject::CreateUI("MoneyAnimParent", &Fw::canvas->transform());
    auto& parent = static_cast<lf::RectTransform&>(parentObj.transform());
    parent.localScale(glm::vec3(1.0f));
    parent.anchorMin({0.0f, 0.0f});
    parent.anchorMax({1.0f, 1.0f});
    parent.offsetMin({0.0f, 0.0f});
    parent.offsetMax({0.0f, 0.0f});
    parent.SetAsLastSibling();
    lf::Ref<lf::GameObject> parentRef(parentObj);

    // Offsets in coin sizes: half up; half left and 0.35 down; half left and 0.37 up.
    const glm::vec2 offsets[3] = {{0.0f, 0.5f}, {-0.5f, -0.35f}, {-0.5f, 0.37f}};
    glm::vec3 land = GoldResCell::I().endPos ? GoldResCell::I().endPos->position() : glm::vec3(pos, 0.0f);
    std::vector<lf::Ref<lf::GameObject>> coins;
    for (const glm::vec2& off : offsets) {
        lf::GameObject& coin = lf::Instantiate(*coinTemplate, &parent);
        coin.transform().position(glm::vec3(pos.x, pos.y, 0.0f));
        if (auto* rt = dynamic_cast<lf::RectTransform*>(&coin.transform())) {
            glm::vec2 size = rt->rect().size();
            rt->anchoredPosition(rt->anchoredPosition() + glm::vec2(off.x * size.x, off.y * size.y));
        }
        coins.emplace_back(coin);
    }

    co_await lf::Delay(200);

    auto landed = std::make_shared<std::vector<bool>>(coins.size(), false);
    for (size_t i = 0; i < coins.size(); ++i) {
        lf::Ref<lf::GameObject> coin = coins[i];
        if (!coin) continue;
        lf::Tweens::Move(coin->transform(), glm::vec3(land.x, land.y, 0.0f), animDur)
            .OnComplete([coin, landed, i] {
                (*landed)[i] = true;
                if (coin) lf::Object::Destroy(coin.get(), 0.1f);
            });
        animDur -= lf::Random::Range(0.0f, 0.15f);
    }
    // Every coin has landed; a coin destroyed with its screen before landing never will, so it
    // counts as done too and the gold is still paid.
    // A named awaitable: temporaries holding captures inside a co_await expression are not kept
    // reliably across the suspension by every compiler.
    lf::WaitUntil allDone([&coins, &landed] {
        for (size_t i = 0; i < coins.size(); ++i)
            if (!(*landed)[i] && coins[i]) return false;
        return true;
    });
    co_await allDone;
    if (lf::GameObject* p = parentRef.get()) lf::Object::Destroy(p, 0.2f);
}
