/*
 * Looks up the MeshFilter on each call and keeps no mesh of its own, so a swapped mesh takes
 * effect at once. Without a filter or mesh, bounds() shrinks to a point at the object's position.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace lf {

const Mesh* MeshRenderer::drawMesh() const {
    auto* f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh.get() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawMesh();
    glm::vec3 p = transform().position();
    if (!m) return {p, p};
    return m->bounds().Transformed(transform().localToWorldMatrix());
}

namespace {
const auto regFilter = Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::sharedMesh);
const auto reg = Register<MeshRenderer>("MeshRenderer").Base<Renderer>();
}  // namespace

}  // namespace lf
