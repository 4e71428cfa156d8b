/*
 * Fits the root canvases to the window and turns their object trees into one list of triangles.
 * Enabled canvases register with the scene's UiSystem, from which RootCanvases picks and sorts the
 * roots. Drawing has a fixed order: fit, layout, Prepare on the graphics, then Populate. Both
 * graphic passes use the same walk, VisitTree, which carries the clip rect down from the masks.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/UiDrawList.h"
#include "engine/render/UiRenderHooks.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStyle.h"
#include "engine/ui/UiSystem.h"

namespace lf {

namespace {
const auto reg =
    Register<Canvas>("Canvas").Property<int>("sortingOrder", &Canvas::sortingOrder, &Canvas::sortingOrder);

glm::vec2 ScreenSize() {
    return glm::vec2(float(Screen::width()), float(Screen::height()));
}

using GraphicVisitor = std::function<void(Graphic&, const UiClipRect*)>;

// Depth first, parents before children, so later graphics land on top. The clip is passed by
// value: a mask narrows it for its own object and branch and leaves siblings alone.
void VisitTree(const Transform& t, std::optional<UiClipRect> clip, bool pixelStyle,
               const GraphicVisitor& visit) {
    const GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    if (auto* mask = go.GetComponent<RectMask2D>(); mask && mask->isActiveAndEnabled()) {
        UiClipRect r = mask->windowRect();
        // The pixel style keeps every vertex on a whole pixel, cut edges included.
        if (pixelStyle) r = UiClipRect{glm::round(r.min), glm::round(r.max)};
        // Nested masks keep only their overlap: x from 0 to 100 inside x from 50 to 150 leaves 50
        // to 100.
        clip = clip ? clip->Intersect(r) : r;
    }
    // Points into this call's own copy, so a visitor must not keep it after returning.
    const UiClipRect* c = clip ? &*clip : nullptr;
    for (auto& comp : go.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->isActiveAndEnabled()) visit(*g, c);
    for (Transform* child : t.children()) VisitTree(*child, clip, pixelStyle, visit);
}

// Layout of the scene's rects (grids, size fitters) before anything reads them to draw or hit.
void RunLayout() {
    Scene* scene = Scene::Active();
    if (UiSystem* ui = scene ? scene->FindSystem<UiSystem>() : nullptr) ui->RunLayout();
}

// Each graphic's triangles go in with its masks' clip rect; the list is left unclipped.
void PopulateAll(const std::vector<Canvas*>& canvases, UiDrawList& list, const UiDrawContext& ctx) {
    for (Canvas* c : canvases)
        c->VisitGraphics([&](Graphic& g, const UiClipRect* clip) {
            // Set for each graphic, also to none, so an unmasked one does not inherit the clip of
            // the graphic before it.
            list.clip = clip ? std::optional<UiClipRect>(*clip) : std::nullopt;
            g.Populate(list, ctx);
        });
    list.clip.reset();
}

UiDrawContext FrameContext() {
    UiDrawContext ctx;
    ctx.pixelStyle = UiStyle::PixelStyle();
    ctx.pixelArtScale = UiStyle::PixelArtScale();
    return ctx;
}

// Lets FitToScreen skip writes that would differ only by rounding.
bool Near(glm::vec3 a, glm::vec3 b) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f)));
}
}  // namespace

float Canvas::scaleFactor() const {
    auto* scaler = GetComponent<CanvasScaler>();
    return scaler && scaler->enabled() ? scaler->ScaleFor(ScreenSize()) : 1.0f;
}

// A canvas above that is disabled or inactive does not count, so this one then acts as a root
// itself.
bool Canvas::isRootCanvas() const {
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// A 540 x 1200 window at scale 0.5 gives a root rect of 1080 x 2400 units. With a centred pivot
// its position becomes (270, 600), which puts the lower-left corner at the origin.
void Canvas::FitToScreen() {
    auto* rt = dynamic_cast<RectTransform*>(&transform());
    if (!rt || !isRootCanvas()) return;
    const glm::vec2 screen = ScreenSize();
    const float s = scaleFactor();
    rt->rootSize(screen / s);
    // World space of the UI is window pixels: undo whatever plain transforms sit above.
    glm::vec3 parentScale = rt->parent() ? rt->parent()->lossyScale() : glm::vec3(1.0f);
    // Divides out the scale from above: a factor of 0.5 under a parent scaled by 2 needs a local
    // scale of 0.25. The lower limit avoids dividing by zero under a flattened parent.
    glm::vec3 scale = glm::vec3(s) / glm::max(glm::abs(parentScale), glm::vec3(1e-6f));
    if (!Near(rt->localScale(), scale)) rt->localScale(scale);
    // Under a parent the world rotation is cleared, which cancels the parent's; without one,
    // clearing the local rotation is enough.
    if (rt->parent() && rt->rotation() != glm::quat(1, 0, 0, 0)) rt->rotation(glm::quat(1, 0, 0, 0));
    if (!rt->parent() && rt->localRotation() != glm::quat(1, 0, 0, 0))
        rt->localRotation(glm::quat(1, 0, 0, 0));
    glm::vec3 origin(rt->pivot() * screen, 0.0f);
    if (!Near(rt->position(), origin)) rt->position(origin);
}

void Canvas::VisitGraphics(const GraphicVisitor& visit) const {
    VisitTree(transform(), std::nullopt, UiStyle::PixelStyle(), visit);
}

// Draws this canvas alone and, unlike DrawAll, leaves the list's screen size to the caller.
void Canvas::Draw(UiDrawList& list) {
    FitToScreen();
    RunLayout();
    UiDrawContext ctx = FrameContext();
    VisitGraphics([&](Graphic& g, const UiClipRect*) { g.Prepare(ctx); });
    PopulateAll({this}, list, ctx);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    Scene* scene = Scene::Active();
    UiSystem* ui = scene ? scene->FindSystem<UiSystem>() : nullptr;
    if (!ui) return out;
    for (Canvas* c : ui->canvases())
        if (c->isRootCanvas()) out.push_back(c);
    // Stable, so canvases with equal sorting order keep the order UiSystem lists them in.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return out;
}

void Canvas::FitAll() {
    for (Canvas* c : RootCanvases()) c->FitToScreen();
    RunLayout();
}

void Canvas::DrawAll(UiDrawList& list) {
    list.screenSize = ScreenSize();
    std::vector<Canvas*> canvases = RootCanvases();
    UiDrawContext ctx = FrameContext();
    // Every glyph of the frame is rasterised before any UV is written: an atlas may grow.
    for (Canvas* c : canvases) c->FitToScreen();
    RunLayout();
    for (Canvas* c : canvases) c->VisitGraphics([&](Graphic& g, const UiClipRect*) { g.Prepare(ctx); });
    PopulateAll(canvases, list, ctx);
}

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&transform()))
        Log::Warning(fmt::format(
            "Canvas on '{}' needs a rect transform (\"rect\" in content); it draws nothing", name()));
}

void Canvas::OnEnable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Add(*this);
    // Fitted at once, so code reading the rect before the first draw already finds the window's
    // size.
    FitToScreen();
}

void Canvas::OnDisable() {
    if (Scene* s = gameObject().scene()) s->System<UiSystem>().Remove(*this);
}

}  // namespace lf
