/*
 * Finds the light to use by searching the active scene's components anew on each call, with no
 * cached pointer to go stale, and registers the light's fields for content.
 */
#include "engine/render/Light.h"

#include "engine/assets/Registry.h"
#include "engine/core/Scene.h"

namespace lf {

Light* Light::main() {
    Scene* s = Scene::Active();
    if (!s) return nullptr;
    Light* found = nullptr;
    s->VisitComponents(false, [&](Component& c) {
        auto* l = dynamic_cast<Light*>(&c);
        if (l && l->isActiveAndEnabled()) found = l;
        return found != nullptr;
    });
    return found;
}

namespace {
// These numbers must match the order of the LightShadows enumerators, so a new value has to be
// added in both places.
const bool regEnum = RegisterEnum<LightShadows>("LightShadows", {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
const auto reg = Register<Light>("Light")
                     .Field("color", &Light::color)
                     .Field("intensity", &Light::intensity)
                     .Field("shadows", &Light::shadows)
                     .Field("shadowStrength", &Light::shadowStrength)
                     .Field("shadowBias", &Light::shadowBias)
                     .Field("ambientColor", &Light::ambientColor);
}  // namespace

}  // namespace lf
