/*
 * Applies a level's scripted setup once at start: it starts the characters' clips, welds pairs of
 * ragdoll bones, swaps meshes to suit the art style and gives the camera a bone to follow.
 * Characters are reached through the model their HumanSelect kept, so usedModel has to be set
 * before Start runs; entries that lead to no character are passed over. FindBone and FixCamera are
 * static-style helpers that work on whatever root they are given.
 */
#include "game/gameplay/LevelEvent.h"

#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "game/art/GameMaster.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/HumanSelect.h"

namespace {
Human* HumanOf(const lf::Ref<HumanSelect>& s) {
    return s && s->usedModel ? s->usedModel->GetComponent<Human>() : nullptr;
}
lf::RagdollPuppet* PuppetOf(Human* h) {
    return h ? h->GetComponentInChildren<lf::RagdollPuppet>() : nullptr;
}
}  // namespace

lf::Transform* LevelEvent::FindBone(lf::Transform& root, const std::string& boneName) {
    // A child's whole subtree is searched before its next sibling, so with duplicate names the
    // first in depth-first order wins.
    for (lf::Transform* child : root.children()) {
        if (child->gameObject().name() == boneName) return child;
        if (lf::Transform* found = FindBone(*child, boneName)) return found;
    }
    return nullptr;
}

void LevelEvent::Start() {
    for (HumanAnim& a : humanAnims) {
        Human* h = HumanOf(a.human);
        if (!h) continue;
        // PlayClip takes no argument, so the clip name has to be stored first.
        h->clip = a.clipName;
        h->PlayClip();
        if (a.notConstantForce)
            if (lf::RagdollPuppet* puppet = PuppetOf(h))
                for (lf::ConstantForce* f : puppet->GetComponentsInChildren<lf::ConstantForce>())
                    if (f->isActiveAndEnabled()) f->force(glm::vec3(0.0f));
    }
    for (HumanBoneCombine& c : humanBoneCombines) {
        lf::RagdollPuppet* p1 = PuppetOf(HumanOf(c.human));
        lf::RagdollPuppet* p2 = PuppetOf(HumanOf(c.human2));
        lf::Transform* b1 = p1 ? FindBone(p1->transform(), c.boneName) : nullptr;
        // Without the first bone there is nothing to carry the joint, so the entry is skipped. A
        // missing second bone does not skip it: the joint is then made with an empty body
        // reference.
        if (!b1) continue;
        auto& weld = b1->gameObject().AddComponent<lf::ConfigurableJoint>();
        lf::Transform* b2 = p2 ? FindBone(p2->transform(), c.boneName2) : nullptr;
        weld.connectedBody(lf::Ref<lf::Rigidbody>(b2 ? b2->GetComponent<lf::Rigidbody>() : nullptr));
        // Automatic anchoring is turned off before the anchor is set, so that the zero below
        // holds: the weld targets the second body's own origin instead of the distance the two
        // bones happen to have at start.
        weld.autoConfigureConnectedAnchor(false);
        weld.connectedAnchor(glm::vec3(0.0f));
        // The three linear axes are locked here, while the angular motions keep the joint's
        // defaults.
        weld.xMotion(lf::ConfigurableJointMotion::Locked);
        weld.yMotion(lf::ConfigurableJointMotion::Locked);
        weld.zMotion(lf::ConfigurableJointMotion::Locked);
        weld.breakForce(1e9f);
    }
    // The pixel art set takes the ios pair when it is complete, the android pair otherwise.
    const bool pixel = GameMaster::style == GameInfor::GC_PIXEL;
    for (MeshReplace& m : meshReplaces) {
        // Mesh and materials are chosen as a pair. In the pixel style an ios mesh without ios
        // materials falls back to the android mesh and materials together, so a mesh never gets
        // the other set's materials.
        bool iosComplete = m.ios && !m.iosMaterials.empty();
        const auto& mesh = pixel && iosComplete ? m.ios : m.android;
        const auto& materials = pixel && iosComplete ? m.iosMaterials : m.androidMaterials;
        if (!m.renderer || !mesh || materials.empty()) continue;
        // A skinned renderer holds its mesh itself, whereas a plain one draws the mesh of the
        // MeshFilter beside it, so the two need different writes.
        if (auto* skinned = dynamic_cast<lf::SkinnedMeshRenderer*>(m.renderer.get())) {
            skinned->sharedMesh = mesh;
            skinned->sharedMaterials(materials);
        } else if (auto* plain = dynamic_cast<lf::MeshRenderer*>(m.renderer.get())) {
            plain->sharedMaterials(materials);
            if (auto* filter = plain->GetComponent<lf::MeshFilter>()) filter->sharedMesh = mesh;
        }
    }
    FixCamera(transform(), &cameraFollow);
}

void LevelEvent::FixCamera(lf::Transform& transform, CameraFollow* cf) {
    CameraFollow defaults;
    // A null cf works on local defaults. Otherwise the character found below is written into the
    // caller's struct and stays there.
    if (!cf) cf = &defaults;
    lf::TargetGroup* group = transform.gameObject().GetComponentInChildren<lf::TargetGroup>();
    if (!cf->human)
        cf->human = lf::Ref<HumanSelect>(transform.gameObject().GetComponentInChildren<HumanSelect>());
    auto bone = [&]() -> lf::Transform* {
        if (!cf->human || !cf->human->usedModel) return nullptr;
        // The whole model is searched here, not just the puppet as for the welds.
        return FindBone(cf->human->usedModel->transform(), cf->boneName);
    };
    if (group) {
        // Just the first empty slot is filled. With slots A, empty, empty the second gets the bone
        // and the third stays empty.
        for (auto& t : group->targets)
            if (!t.target) {
                t.target = lf::Ref<lf::Transform>(bone());
                return;
            }
        // A target group takes precedence: even when all its slots are taken, the virtual camera
        // is not touched.
        return;
    }
    if (auto* vcam = transform.gameObject().GetComponentInChildren<lf::VirtualCamera>())
        if (!vcam->follow) vcam->follow = lf::Ref<lf::Transform>(bone());
}

namespace {
// The element structs are registered before LevelEvent, whose fields are lists of them; within one
// source file, namespace-scope constants initialise from top to bottom.
const auto kStructs = [] {
    lf::RegisterStruct<HumanAnim>("HumanAnim")
        .Field("human", &HumanAnim::human)
        .Field("clipName", &HumanAnim::clipName)
        .Field("notConstantForce", &HumanAnim::notConstantForce);
    lf::RegisterStruct<HumanBoneCombine>("HumanBoneCombine")
        .Field("human", &HumanBoneCombine::human)
        .Field("boneName", &HumanBoneCombine::boneName)
        .Field("human2", &HumanBoneCombine::human2)
        .Field("boneName2", &HumanBoneCombine::boneName2);
    lf::RegisterStruct<CameraFollow>("CameraFollow")
        .Field("human", &CameraFollow::human)
        .Field("boneName", &CameraFollow::boneName);
    lf::RegisterStruct<MeshReplace>("MeshReplace")
        .Field("renderer", &MeshReplace::renderer)
        .Field("android", &MeshReplace::android)
        .Field("ios", &MeshReplace::ios)
        .Field("androidMaterials", &MeshReplace::androidMaterials)
        .Field("iosMaterials", &MeshReplace::iosMaterials);
    return true;
}();
const auto kReg = lf::Register<LevelEvent>("LevelEvent")
                      .Field("humanAnims", &LevelEvent::humanAnims)
                      .Field("humanBoneCombines", &LevelEvent::humanBoneCombines)
                      .Field("cameraFollow", &LevelEvent::cameraFollow)
                      .Field("meshReplaces", &LevelEvent::meshReplaces);
}  // namespace
