/*
 * Lets a developer exercise a character rig and its camera from the keyboard. Start sets the scene
 * up in a fixed order: camera target, skin, animator state, then death. Update ends a running
 * shake first and then turns key presses into calls to Shake, Kill, ApplySkin or the animator. The
 * puppet is looked up again for each action, so a missing character turns an action into a no-op.
 * The shake deadline and the current skin id are the state carried between frames.
 */
#include "engine/rig/RigSandbox.h"

#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/ConstantForce.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/Animator.h"
#include "engine/rig/AnimatorController.h"
#include "engine/rig/NoiseStage.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/time/Time.h"

namespace lf {

namespace {
RagdollPuppet* PuppetOf(const Ref<GameObject>& character) {
    GameObject* go = character.get();
    return go ? go->GetComponentInChildren<RagdollPuppet>() : nullptr;
}

// The character model: the parent of the puppet's object (it holds the body renderer too).
GameObject* ModelOf(RagdollPuppet& puppet) {
    Transform* p = puppet.transform().parent();
    return p ? &p->gameObject() : &puppet.gameObject();
}
}  // namespace

void RigSandbox::Start() {
    RagdollPuppet* puppet = PuppetOf(character);
    VirtualCamera* cam = virtualCamera.get();
    if (puppet && cam && !cam->follow.get())
        if (Transform* bone = puppet->FindBone(followBone)) cam->follow = Ref<Transform>(bone);
    if (puppet) ApplySkin(skinId);
    if (Animator* a = puppet ? puppet->GetComponent<Animator>() : nullptr; a && !state.empty()) a->Play(state);
    // Death comes last because Kill switches off the animator that Play has just been called on.
    if (dead) Kill();
}

void RigSandbox::Shake() {
    VirtualCamera* cam = virtualCamera.get();
    NoiseStage* noise = cam ? cam->noise() : nullptr;
    if (!noise) return;
    noise->amplitudeGain = shakeAmplitude;
    noise->frequencyGain = shakeFrequency;
    // The gains are set, not added, so a second shake only moves the deadline: with 0.4 seconds,
    // shakes at 10.0 and 10.2 end together at 10.6.
    shakeEnd_ = Time::time() + shakeDuration;
}

void RigSandbox::ApplySkin(int id) {
    RagdollPuppet* puppet = PuppetOf(character);
    if (!puppet) return;
    GameObject* model = ModelOf(*puppet);
    const std::string path = RenderSettings::style() == RenderStyle::Pixel
                                 ? "SkinIcon/Materials/ios_Body_" + std::to_string(id)
                                 : "Materials/Skins/Body_" + std::to_string(id);
    // When no material loads for this id the body keeps the one it has, while the decorations
    // below still change.
    if (auto* body = model->GetComponentInChildren<SkinnedMeshRenderer>())
        if (auto m = Resources::Load<Material>(path)) body->sharedMaterials({m});
    const std::string prefix = "Deco_" + std::to_string(id) + "_";
    model->VisitComponentsInChildren(true, [&](Component& c) {
        // rfind with position 0 is a starts-with test. The underscore ending the prefix matters:
        // skin 1 looks for "Deco_1_", which "Deco_10_Hat" does not match. Objects without the
        // "Deco_" start are left as they are.
        if (auto* t = dynamic_cast<Transform*>(&c); t && t->gameObject().name().rfind("Deco_", 0) == 0)
            t->gameObject().SetActive(t->gameObject().name().rfind(prefix, 0) == 0);
        return false;
    });
    // Recorded even if the material was not found, so the S key moves past a missing skin instead
    // of sticking on it.
    skinId = id;
}

void RigSandbox::Kill() {
    RagdollPuppet* puppet = PuppetOf(character);
    if (!puppet) return;
    // Nothing in this class turns the animator, the puppet or the forces back on, so a kill lasts.
    if (Animator* a = puppet->GetComponent<Animator>()) a->enabled(false);
    puppet->state = PuppetState::Dead;
    puppet->mode = PuppetMode::Disabled;
    GameObject* model = ModelOf(*puppet);
    for (ConstantForce* f : model->GetComponentsInChildren<ConstantForce>()) f->enabled(false);
    if (auto* body = model->GetComponentInChildren<SkinnedMeshRenderer>())
        for (auto& m : body->materials()) m->EnableKeyword("_EMISSION");
}

void RigSandbox::Update() {
    // A negative shakeEnd_ means no shake is pending. Clearing it first makes this run once per
    // shake, and the gains drop to zero rather than to whatever they were before the shake.
    if (shakeEnd_ >= 0.0f && Time::time() >= shakeEnd_) {
        shakeEnd_ = -1.0f;
        if (VirtualCamera* cam = virtualCamera.get())
            if (NoiseStage* noise = cam->noise()) noise->amplitudeGain = noise->frequencyGain = 0.0f;
    }
    if (!keys) return;
    if (Input::GetKeyDown(KeyCode::Space)) Shake();
    if (Input::GetKeyDown(KeyCode::K)) Kill();
    // Wraps at the end: with 10 skins, 9 goes to (9 + 1) % 10 = 0. The check on skinCount avoids a
    // modulo by zero.
    if (Input::GetKeyDown(KeyCode::S)) ApplySkin(skinCount > 0 ? (skinId + 1) % skinCount : 0);
    RagdollPuppet* puppet = PuppetOf(character);
    Animator* animator = puppet ? puppet->GetComponent<Animator>() : nullptr;
    if (!animator || !animator->controller) return;
    const auto& states = animator->controller->states;
    // Key 1 plays states[0] and key 9 plays states[8]; this relies on the digit key codes being
    // consecutive. States past the ninth have no key.
    for (int k = 0; k < 9 && size_t(k) < states.size(); ++k)
        if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha1) + k))) {
            animator->Play(states[size_t(k)].name);
            Log::Info("Sandbox: playing '{0}'", states[size_t(k)].name);
        }
}

namespace {
const auto reg = Register<RigSandbox>("RigSandbox")
                     .Field("virtualCamera", &RigSandbox::virtualCamera)
                     .Field("character", &RigSandbox::character)
                     .Field("followBone", &RigSandbox::followBone)
                     .Field("skinId", &RigSandbox::skinId)
                     .Field("state", &RigSandbox::state)
                     .Field("dead", &RigSandbox::dead)
                     .Field("keys", &RigSandbox::keys)
                     .Field("skinCount", &RigSandbox::skinCount)
                     .Field("shakeDuration", &RigSandbox::shakeDuration)
                     .Field("shakeAmplitude", &RigSandbox::shakeAmplitude)
                     .Field("shakeFrequency", &RigSandbox::shakeFrequency);
}  // namespace

}  // namespace lf
