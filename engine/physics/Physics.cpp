/*
 * Holds the layer matrix and gravity shared by all scenes, and forwards ray casts to the active
 * scene's physics world. The ray cast overloads all end in one RaycastAll, which finds nothing
 * when no scene is active. Changes to the settings raise a version number instead of notifying
 * worlds directly.
 */
#include "engine/physics/Physics.h"

#include <array>
#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace lf {

namespace {
struct Settings {
    // Bit b of collides[a] is set when layers a and b collide. Both halves of the matrix are
    // stored and must stay symmetric.
    std::array<uint32_t, 32> collides;
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    uint32_t version = 1;
    Settings() { collides.fill(~0u); }
};
Settings& settings() {
    // Built on first use, so it is ready even if another file's static initialiser asks for it.
    static Settings s;
    return s;
}

void CheckLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("layer index out of range: " + std::to_string(layer));
}

PhysicsWorld* ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? &s->System<PhysicsWorld>() : nullptr;
}
}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    PhysicsWorld* w = ActiveWorld();
    if (!w) return {};
    return w->RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    CheckLayer(a);
    CheckLayer(b);
    Settings& s = settings();
    uint32_t before = s.collides[size_t(a)];
    if (ignore) {
        // Ignoring layers 2 and 5 clears bit 5 of row 2 and bit 2 of row 5. CheckLayer has already
        // kept the shifts within 0 to 31.
        s.collides[size_t(a)] &= ~(1u << b);
        s.collides[size_t(b)] &= ~(1u << a);
    } else {
        s.collides[size_t(a)] |= 1u << b;
        s.collides[size_t(b)] |= 1u << a;
    }
    // Symmetry makes row a enough to detect a change; a call that changes nothing leaves the
    // version alone.
    if (s.collides[size_t(a)] != before) ++s.version;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    CheckLayer(a);
    CheckLayer(b);
    return !LayersCollide(a, b);
}

bool Physics::LayersCollide(int a, int b) {
    // Masks the indices instead of throwing, so layer 33 reads as layer 1.
    return (settings().collides[size_t(a & 31)] >> (b & 31)) & 1u;
}

glm::vec3 Physics::gravity() {
    return settings().gravity;
}

void Physics::gravity(const glm::vec3& value) {
    settings().gravity = value;
    // Counts as a change even if the value is the same.
    ++settings().version;
}

uint32_t Physics::settingsVersion() {
    return settings().version;
}

}  // namespace lf
