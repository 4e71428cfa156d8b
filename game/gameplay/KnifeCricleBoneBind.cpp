/*
 * Ties the prop's joint to a bone of the character's ragdoll once at start. Bind picks the joint,
 * finds the bone below the puppet, connects the two and moves the prop to another layer; a missing
 * link in that chain ends it early with the layer unchanged.
 */
#include "game/gameplay/KnifeCricleBoneBind.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/RagdollPuppet.h"
#include "game/fw/EngineUtil.h"
#include "game/gameplay/HumanSelect.h"
#include "game/gameplay/LevelEvent.h"

void KnifeCricleBoneBind::Start() {
    Bind();
    // The component goes away whether or not Bind succeeded, so there is no second attempt.
    lf::Object::Destroy(this);
}

lf::Transform* KnifeCricleBoneBind::FindBone(lf::Transform& root) const {
    return LevelEvent::FindBone(root, bindBoneName);
}

void KnifeCricleBoneBind::Bind() {
    if (!configurableJoint) {
        lf::ConfigurableJoint* last = nullptr;
        for (auto* j : GetComponents<lf::ConfigurableJoint>())
            if (!j->connectedBody()) last = j;
        configurableJoint = lf::Ref<lf::ConfigurableJoint>(last);
    }
    if (!configurableJoint || !human || !human->usedModel) return;
    auto* puppet = human->usedModel->GetComponentInChildren<lf::RagdollPuppet>();
    if (!puppet) return;
    // The search starts at the puppet, so a bone of the same name elsewhere in the model is not
    // picked.
    lf::Transform* bone = FindBone(puppet->transform());
    if (!bone) return;
    lf::Rigidbody* body = bone->GetComponent<lf::Rigidbody>();
    configurableJoint->connectedBody(lf::Ref<lf::Rigidbody>(body));
    configurableJoint->breakForce(float(breakForce));
    // A prop carried by a character is not ground for its landing ray, nor something to press
    // on: the prop and everything under it leave the ray casts (its contacts are unchanged).
    EngineUtil::SetLayerRecursively(transform(), lf::Layers::kIgnoreRaycast);
    lf::Log::Info(std::string("自动绑骨") + (body ? body->name() : std::string("null")));
}

namespace {
const auto kReg = lf::Register<KnifeCricleBoneBind>("KnifeCricleBoneBind")
                      .Field("bindBoneName", &KnifeCricleBoneBind::bindBoneName)
                      .Field("breakForce", &KnifeCricleBoneBind::breakForce)
                      .Field("human", &KnifeCricleBoneBind::human)
                      .Field("configurableJoint", &KnifeCricleBoneBind::configurableJoint);
}  // namespace
