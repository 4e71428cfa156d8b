/*
 * Checks that a component holding two child objects, one per render style, leaves active only the
 * child of the current style: at once when applied by hand, by the next frame after a style
 * change, and on waking in a clone.
 */
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ArtSetSwitch.h"
#include "engine/render/RenderSettings.h"

namespace lf {
namespace {

class RenderArtSetSwitch : public ::testing::Test {
protected:
    // The style is static state, so it would otherwise carry over into later tests.
    void TearDown() override { RenderSettings::Reset(); }
    Engine engine;
};

TEST_F(RenderArtSetSwitch, ShowsTheObjectOfTheStyleAndFollowsChanges) {
    RenderSettings::style(RenderStyle::Pixel);
    auto& button = GameObject::Create("Button");
    auto& hd = GameObject::Create("HD", &button.transform());
    auto& pixel = GameObject::Create("Pixel", &button.transform());
    pixel.SetActive(false);  // as authored for HD
    auto& sw = button.AddComponent<ArtSetSwitch>();
    sw.hd = Ref<GameObject>(hd);
    sw.pixel = Ref<GameObject>(pixel);
    sw.Apply();
    EXPECT_FALSE(hd.activeSelf());
    EXPECT_TRUE(pixel.activeSelf());

    RenderSettings::style(RenderStyle::HD);
    engine.Frame(1.0 / 60.0);
    EXPECT_TRUE(hd.activeSelf());
    EXPECT_FALSE(pixel.activeSelf());

    // A clone made from content wakes with the style in force.
    RenderSettings::style(RenderStyle::Pixel);
    // The source was last switched to HD, so its children are copied in the wrong state for Pixel.
    // No frame runs before the checks, so the clone must correct them while it is being made.
    GameObject& copy = Instantiate(button);
    EXPECT_FALSE(copy.transform().Find("HD")->gameObject().activeSelf());
    EXPECT_TRUE(copy.transform().Find("Pixel")->gameObject().activeSelf());
}

}  // namespace
}  // namespace lf
