/*
 * Copies trees in two passes that share one CloneContext. Build walks a source tree depth first,
 * creates the objects and components in the store and records each source and its copy in the
 * context. CopyFields then fills the component fields through the registry; it has to run last,
 * because a field may refer to an object that is built later in the walk.
 */
#include "engine/assets/Cloner.h"

#include <stdexcept>

#include "engine/assets/RectFields.h"
#include "engine/assets/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {
using Pairs = std::vector<std::pair<const Component*, Component*>>;

void CopyTransform(const Transform& s, Transform& d) {
    // Rect fields are copied only when both ends have a rect transform; local z is then carried
    // over separately.
    if (s.gameObject().hasRectTransform() && d.gameObject().hasRectTransform()) {
        RectFields::Get().copy(s, d);
        glm::vec3 lp = d.localPosition();
        lp.z = s.localPosition().z;
        d.localPosition(lp);
    } else {
        d.localPosition(s.localPosition());
    }
    d.localRotation(s.localRotation());
    d.localScale(s.localScale());
}

GameObject& Build(const GameObject& src, ObjectStore& store, Transform* parent, CloneContext& ctx,
                  Pairs& pairs) {
    bool rect = src.hasRectTransform();
    GameObject& dst = store.Create(src.name(), rect, parent);
    dst.tag(src.tag());
    dst.layer(src.layer());
    ctx.Map(&src, &dst);
    ctx.Map(&src.transform(), &dst.transform());
    CopyTransform(src.transform(), dst.transform());
    const auto& comps = src.components();
    // Starts at 1, leaving out the first component; the transform was mapped and copied above.
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component& c = *comps[i];
        const TypeInfo* info = c.typeInfo();
        // CopyFields dereferences typeInfo() without a check, so an unregistered type has to stop
        // the clone here.
        if (!info)
            throw std::logic_error("cannot clone '" + src.name() + "': component type " + c.typeName() +
                                   " is not registered");
        Component& nc = info->add(dst);
        nc.enabled(c.enabled());
        ctx.Map(&c, &nc);
        pairs.emplace_back(&c, &nc);
    }
    for (Transform* child : src.transform().children())
        Build(child->gameObject(), store, &dst.transform(), ctx, pairs);
    // Set once components and children exist, but before CopyFields has filled any fields.
    dst.SetActive(src.activeSelf());
    return dst;
}

void CopyFields(const Pairs& pairs, const CloneContext& ctx) {
    for (auto& [s, d] : pairs)
        for (auto& f : s->typeInfo()->fields()) f.copy(s, d, ctx);
}
}  // namespace

GameObject& Cloner::Clone(const GameObject& source, ObjectStore& store, Transform* parent) {
    CloneContext ctx;
    Pairs pairs;
    GameObject& root = Build(source, store, parent, ctx, pairs);
    CopyFields(pairs, ctx);
    return root;
}

std::vector<GameObject*> Cloner::CloneAll(const std::vector<GameObject*>& sources, ObjectStore& store) {
    CloneContext ctx;
    Pairs pairs;
    std::vector<GameObject*> out;
    // With one context for all sources, a field in the first tree that points into the second
    // finds its copy.
    for (GameObject* s : sources) out.push_back(&Build(*s, store, nullptr, ctx, pairs));
    CopyFields(pairs, ctx);
    return out;
}

}  // namespace lf
