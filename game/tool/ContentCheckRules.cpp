/*
 * Walks the object tree of one template and appends a fault for each broken rule, carrying on
 * afterwards so that one run can report many. CheckLevel runs CheckObjects itself before adding
 * the level rules, so a caller needs only one of the two for a template. The bone rules of knives,
 * level events and the default camera all go through CheckBone, which looks at each model a
 * character has. The source map, the catalogue and the output list are held by reference and must
 * outlive the checker.
 */
#include "game/tool/ContentCheckRules.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/TargetGroup.h"
#include "engine/rig/VirtualCamera.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/HumanSelect.h"
#include "game/gameplay/KnifeCricleBoneBind.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelEvent.h"

namespace {

// Shared by the default camera rule and the start position rule, so both look for the same bone.
const char* kPelvis = "Bip001 Pelvis";

// The enclosure check has its own copy of this prefix test. The two must agree, or a level could
// pass here with walls that the rays ignore.
bool IsWallName(const std::string& name) {
    return name.rfind("Wall", 0) == 0;
}

// Depth first over the tree, the root included, inactive objects too.
template <class F>
void Walk(const lf::GameObject& go, const F& visit) {
    visit(go);
    for (lf::Transform* child : go.transform().children()) Walk(child->gameObject(), visit);
}

// One filled model slot of a character. The object is borrowed from the tree and is not null,
// because ModelsOf skips empty slots.
struct Model {
    const char* label;  // how a fault names the art set of the model
    lf::GameObject* object;
};
// The HD model comes first. CheckBone names the first lacking model and CheckBounds stops at its
// first fault, so this order decides which model a message mentions.
std::vector<Model> ModelsOf(const HumanSelect& s) {
    std::vector<Model> models;
    if (s.oldModel) models.push_back({"HD model", s.oldModel.get()});
    if (s.newModel) models.push_back({"pixel model", s.newModel.get()});
    return models;
}

std::string Vec(const glm::vec3& v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

}  // namespace

ContentCheckRules::ContentCheckRules(const lf::SourceMap& sources, std::string file,
                                     const std::vector<ContentCheckSkin>& catalogue,
                                     std::vector<ContentCheckFault>& out)
    : sources_(sources), file_(std::move(file)), catalogue_(catalogue), out_(out) {}

lf::SourceLocation ContentCheckRules::Where(const lf::Object* object) const {
    if (const lf::SourceLocation* at = sources_.Find(object)) return *at;
    // An empty path stands for the whole file.
    return {file_, ""};
}

lf::SourceLocation ContentCheckRules::WhereField(const lf::Object* object, const std::string& key,
                                                 const std::string& sub) const {
    // The lookup falls back from the field to its object and then to the file. The sub path is
    // dropped on the way, since it only makes sense below the field's own path.
    if (const lf::SourceLocation* at = sources_.FindField(object, key)) return {at->file, at->path + sub};
    return Where(object);
}

void ContentCheckRules::Fault(const lf::SourceLocation& where, std::string message) {
    out_.push_back({where.file, where.path, std::move(message)});
}

void ContentCheckRules::CheckObjects(const lf::GameObject& root) {
    for (HumanSelect* s : root.GetComponentsInChildren<HumanSelect>(true)) CheckHumanSelect(*s);
    CheckSkins(root);
    CheckKnives(root);
    CheckLevelEvents(root);
}

void ContentCheckRules::CheckLevel(const lf::GameObject& root) {
    CheckObjects(root);
    // The level container finds the camera it shakes this way and refuses a level without one.
    if (!root.GetComponentInChildren<lf::VirtualCamera>())
        Fault(Where(&root), "no virtual camera (VirtualCamera) in the level");
    bool wall = false, ground = false;
    Walk(root, [&](const lf::GameObject& go) {
        // The root's own name does not count: a level called "Wall_Test" still needs a wall below
        // it.
        if (&go == &root) return;
        wall = wall || IsWallName(go.name());
        ground = ground || go.name() == "Stage_Ground";
    });
    if (!wall) Fault(Where(&root), "no wall (an object whose name begins with \"Wall\") in the level");
    if (!ground) Fault(Where(&root), "no floor (an object named \"Stage_Ground\") in the level");
    // With a LevelEvent on the root the camera's bone belongs to that event, and CheckLevelEvents
    // has covered it through CheckObjects.
    if (!root.GetComponent<LevelEvent>()) CheckDefaultCameraBone(root);
    CheckBounds(root);
}

void ContentCheckRules::CheckHumanSelect(const HumanSelect& select) {
    const std::string& who = select.gameObject().name();
    if (!select.oldModel)
        Fault(WhereField(&select, "oldModel"), "character \"" + who + "\" has no HD model (oldModel)");
    if (!select.newModel)
        Fault(WhereField(&select, "newModel"), "character \"" + who + "\" has no pixel model (newModel)");
    // Only filled slots are looked at, so a character with neither model gets the two faults above
    // and none about a missing Human.
    for (const Model& m : ModelsOf(select))
        if (!m.object->GetComponent<Human>())
            Fault(Where(m.object),
                  fmt::format("{} \"{}\" of character \"{}\" has no Human", m.label, m.object->name(), who));
}

void ContentCheckRules::CheckBone(const HumanSelect* select, const std::string& bone, bool fromPuppet,
                                  const lf::SourceLocation& where, const std::string& use) {
    // Callers may pass a null character. That is reported here, so they need no test of their own
    // before the call.
    if (!select) {
        Fault(where, fmt::format("{} names bone \"{}\" but no character", use, bone));
        return;
    }
    std::vector<std::string> lacking;
    size_t searched = 0;
    for (const Model& m : ModelsOf(*select)) {
        lf::Transform* from = &m.object->transform();
        if (fromPuppet) {
            auto* puppet = m.object->GetComponentInChildren<lf::RagdollPuppet>(true);
            if (!puppet) {
                Fault(where, fmt::format("{} of character \"{}\" has no RagdollPuppet to find bone \"{}\" in",
                                         m.label, select->gameObject().name(), bone));
                // A model without a puppet has its own fault and is left out of both counts, so it
                // cannot also be reported as lacking the bone.
                continue;
            }
            from = &puppet->transform();
        }
        ++searched;
        if (!LevelEvent::FindBone(*from, bone)) lacking.push_back(m.label);
    }
    // A character without any model also ends here, with nothing searched and nothing lacking.
    if (lacking.empty()) return;
    std::string message = fmt::format("no bone \"{}\" on {}", bone, select->gameObject().name());
    // The model is named only when another searched model does have the bone. If both were
    // searched and just the pixel model lacks it, the message gains "(pixel model)"; if both lack
    // it, 2 < 2 is false and the message speaks of the character as a whole.
    if (lacking.size() < searched) message += " (" + lacking.front() + ")";
    Fault(where, message + " (" + use + ")");
}

void ContentCheckRules::CheckSkins(const lf::GameObject& root) {
    if (catalogue_.empty()) return;
    for (Human* h : root.GetComponentsInChildren<Human>(true)) {
        std::vector<std::string> missing;
        // The entry must sit at the index equal to its id: skin 3 needs at least four entries and
        // skins[3].id == 3. The same id stored at another index does not count. The sign is tested
        // before the id is cast to an unsigned index.
        for (const ContentCheckSkin& skin : catalogue_) {
            // Skin ids index every character's skin table.
            bool covered =
                skin.id >= 0 && size_t(skin.id) < h->skins.size() && h->skins[size_t(skin.id)].id == skin.id;
            if (!covered) missing.push_back(fmt::format("{} \"{}\"", skin.id, skin.name));
        }
        // The gaps are collected first, so a character gets one fault listing all its missing
        // skins instead of one per skin.
        if (missing.empty()) continue;
        std::string list;
        for (auto& m : missing) list += (list.empty() ? "" : ", ") + m;
        Fault(WhereField(h, "skins"),
              fmt::format("the skin table of \"{}\" ({} entries) lacks catalogue skin{} {}",
                          h->gameObject().name(), h->skins.size(), missing.size() > 1 ? "s" : "", list));
    }
}

void ContentCheckRules::CheckKnives(const lf::GameObject& root) {
    for (KnifeCricleBoneBind* k : root.GetComponentsInChildren<KnifeCricleBoneBind>(true)) {
        CheckBone(k->human.get(), k->bindBoneName, true, WhereField(k, "bindBoneName"),
                  "KnifeCricleBoneBind");
        // CheckBone has already reported the missing character, and the layer message below needs
        // the character's name.
        if (!k->human) continue;
        // A bound prop rides with the character: on a ray-visible layer it would stop the
        // character's own landing ray.
        Walk(k->gameObject(), [&](const lf::GameObject& go) {
            // The bound object itself is tested even without a collider; objects below it matter
            // only if they carry one.
            bool collides = &go == &k->gameObject() || go.GetComponent<lf::Collider>();
            if (!collides || go.layer() == lf::Layers::kIgnoreRaycast) return;
            Fault(WhereField(&go, "layer"),
                  fmt::format(
                      "\"{}\", a prop bound to character \"{}\", is on layer \"{}\"; bound props belong on "
                      "\"Ignore Raycast\", off the landing ray",
                      go.name(), k->human->gameObject().name(), lf::Layers::LayerToName(go.layer())));
        });
    }
}

void ContentCheckRules::CheckLevelEvents(const lf::GameObject& root) {
    for (LevelEvent* e : root.GetComponentsInChildren<LevelEvent>(true)) {
        for (size_t i = 0; i < e->humanBoneCombines.size(); ++i) {
            const HumanBoneCombine& c = e->humanBoneCombines[i];
            // Entry 2 gives "/2", which becomes "/2/boneName" below the list's path, so the fault
            // points at the exact string to edit.
            const std::string at = fmt::format("/{}", i);
            CheckBone(c.human.get(), c.boneName, true, WhereField(e, "humanBoneCombines", at + "/boneName"),
                      "HumanBoneCombine");
            // The two ends are checked independently, so one entry can produce faults for both.
            CheckBone(c.human2.get(), c.boneName2, true,
                      WhereField(e, "humanBoneCombines", at + "/boneName2"), "HumanBoneCombine");
        }
        // Without a character of its own the camera takes the first one under the event.
        const HumanSelect* followed = e->cameraFollow.human.get();
        if (!followed) followed = e->gameObject().GetComponentInChildren<HumanSelect>();
        // An event with no character to follow passes without a fault here, unlike a bone combine,
        // whose empty character CheckBone reports.
        if (followed)
            CheckBone(followed, e->cameraFollow.boneName, false, WhereField(e, "cameraFollow", "/boneName"),
                      "CameraFollow");
    }
}

void ContentCheckRules::CheckDefaultCameraBone(const lf::GameObject& root) {
    // A level without LevelEvent gets its camera target from the first character's pelvis,
    // when its target group has an empty slot or its camera follows nothing.
    const HumanSelect* first = root.GetComponentInChildren<HumanSelect>();
    if (!first) return;
    bool needed = false;
    // The camera is consulted only when there is no target group. A group whose slots are all
    // filled needs no default target, even if the camera follows nothing.
    if (auto* group = root.GetComponentInChildren<lf::TargetGroup>()) {
        for (auto& t : group->targets) needed = needed || !t.target;
    } else if (auto* vcam = root.GetComponentInChildren<lf::VirtualCamera>()) {
        needed = !vcam->follow;
    }
    // The search starts at the model's root, not at its puppet, as it does for a LevelEvent's
    // camera bone.
    if (needed) CheckBone(first, kPelvis, false, Where(first), "the camera's default target");
}

void ContentCheckRules::CheckBounds(const lf::GameObject& root) {
    auto* bounds = root.GetComponent<LevelBounds>();
    if (!bounds) {
        Fault(Where(&root), "no LevelBounds on the level root");
        return;
    }
    for (HumanSelect* s : root.GetComponentsInChildren<HumanSelect>(true))
        for (const Model& m : ModelsOf(*s)) {
            // The pelvis is the point measured; a model without one is judged by its root instead,
            // and the message says which was used.
            lf::Transform* pelvis = LevelEvent::FindBone(m.object->transform(), kPelvis);
            glm::vec3 at = (pelvis ? pelvis : &m.object->transform())->position();
            // The test takes the world position. Only the message converts it to the level's
            // space, where it can be compared with the box's centre and size.
            if (bounds->Contains(at)) continue;
            Fault(
                Where(&s->gameObject()),
                fmt::format(
                    "character \"{}\" starts outside the LevelBounds box ({} {} at {} in the level's space)",
                    s->gameObject().name(), m.label, pelvis ? "pelvis" : "root",
                    Vec(root.transform().InverseTransformPoint(at))));
            break;  // one fault per character
        }
}
