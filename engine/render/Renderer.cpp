#include "engine/render/Renderer.h"

#include "engine/assets/Registry.h"

namespace lf {

void Renderer::sharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    shared_ = std::move(value);
    instances_.clear();
    instanced_ = false;
}

void Renderer::sharedMaterial(std::shared_ptr<Material> value) {
    if (shared_.empty())
        shared_.push_back(std::move(value));
    else
        shared_[0] = std::move(value);
    if (instanced_) instances_[0] = shared_[0] ? shared_[0]->Instance() : nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!instanced_) {
        instances_.clear();
        for (auto& m : shared_) instances_.push_back(m ? m->Instance() : nullptr);
        instanced_ = true;
    }
    return instances_;
}

std::shared_ptr<Material> Renderer::material() {
    auto& m = materials();
    return m.empty() ? nullptr : m[0];
}

void Renderer::material(std::shared_ptr<Material> value) {
    // The assigned material may be a shared asset: this renderer draws its own copy of it, made
    // on the next read of materials(), so changing that copy never touches another renderer.
    sharedMaterial(std::move(value));
}

namespace {
using Materials = std::vector<std::shared_ptr<Material>>;
const auto reg =
    Register<Renderer>("Renderer")
        .Property<Materials>("materials",
                             static_cast<const Materials& (Renderer::*)() const>(&Renderer::sharedMaterials),
                             static_cast<void (Renderer::*)(Materials)>(&Renderer::sharedMaterials))
        .Field("castShadows", &Renderer::castShadows)
        .Field("receiveShadows", &Renderer::receiveShadows);
}  // namespace

}  // namespace lf
