#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/fw/Singleton.h"

namespace lf {
class Text;
class RectTransform;
}  // namespace lf

/// The gold counter at the top of the screen, one per run. It picks the layout of the art set,
/// hides until a screen switches its component on, and refreshes at least once a second.
class GoldResCell : public Singleton<GoldResCell> {
public:
    /// The number display ("TextNumber" of the chosen layout).
    lf::Ref<lf::Text> text;
    /// Landing point of the coins ("EndPos" of the chosen layout).
    lf::Ref<lf::RectTransform> endPos;
    /// The layouts of the two art sets.
    lf::Ref<lf::GameObject> hd;
    lf::Ref<lf::GameObject> pixel;
    /// The chosen layout.
    lf::Ref<lf::GameObject> UseUIObj;
    /// Seconds since the last refresh; 1 at construction so the first frame shows the gold.
    float timer = 1.0f;

    /// Chooses the layout of the current art set.
    void PlatformDetermination();
    /// Shows the current gold.
    void Refresh();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowParts(bool on);
};
