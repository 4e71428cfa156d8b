#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputModule.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"

namespace lf::test {

/// A headless engine with a 540 x 960 window, the assembled content folder, and helpers to
/// build UI trees in code.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetContentRoot(LF_CONTENT_DIR);
        Screen::SetSize(540, 960);
        RenderSettings::style(RenderStyle::HD);
        engine = std::make_unique<Engine>();
    }
    void TearDown() override {
        engine.reset();
        Screen::Reset();
        RenderSettings::Reset();
    }

    /// A root canvas scaled from 1080 x 1920 (Expand).
    GameObject& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::CreateUI(name);
        go.AddComponent<CanvasScaler>();
        go.AddComponent<Canvas>().sortingOrder(sortingOrder);
        return go;
    }
    /// A rect under `parent` with anchors at one point.
    static RectTransform& MakeRect(const char* name, GameObject& parent, glm::vec2 anchor, glm::vec2 pivot,
                                   glm::vec2 position, glm::vec2 size) {
        GameObject& go = GameObject::CreateUI(name, &parent.transform());
        auto& rt = static_cast<RectTransform&>(go.transform());
        rt.anchorMin(anchor);
        rt.anchorMax(anchor);
        rt.pivot(pivot);
        rt.sizeDelta(size);
        rt.anchoredPosition(position);
        return rt;
    }
    static RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
    }
    InputModule& input() { return engine->Module<InputModule>(); }

    /// World rect (window pixels) of a rect transform: x, y, width, height.
    static glm::vec4 WorldRect(const RectTransform& rt) {
        glm::vec3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace lf::test
