#include "engine/assets/Prefab.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/RectFields.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {

struct FieldJob {
    Component* component;
    const Json* body;  // the component object of the file
    std::vector<std::string> path;
};

class Builder {
public:
    Builder(std::string file, ObjectStore& store, SourceMap& sources)
        : file_(std::move(file)), store_(store), sources_(sources) {}

    GameObject& BuildObject(const Json& j, Transform* parent);
    void RunJobs(ReadContext& ctx);

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file_, Path(), message); }
    void Enter(std::string segment) { segs_.push_back(std::move(segment)); }
    void Leave() { segs_.pop_back(); }
    std::string Path() const {
        std::string p;
        for (auto& s : segs_) p += "/" + s;
        return p;
    }

private:
    struct Scope {
        Scope(Builder& b, std::string s) : b_(b) { b_.segs_.push_back(std::move(s)); }
        ~Scope() { b_.segs_.pop_back(); }
        Builder& b_;
    };

    void CheckKeys(const Json& j, std::initializer_list<const char*> allowed) {
        for (auto& [k, v] : j.items()) {
            bool ok = std::any_of(allowed.begin(), allowed.end(), [&k = k](const char* a) { return k == a; });
            if (!ok) {
                Scope s(*this, k);
                Fail("unknown key '" + k + "'");
            }
        }
    }
    std::string GetString(const Json& j, const char* key) {
        Scope s(*this, key);
        if (!j[key].is_string()) Fail("expected a string");
        return j[key].get<std::string>();
    }
    bool GetBool(const Json& j, const char* key) {
        Scope s(*this, key);
        if (!j[key].is_boolean()) Fail("expected true or false");
        return j[key].get<bool>();
    }
    glm::vec2 Vec2(const Json& j) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail("expected [x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    }
    glm::vec3 Vec3(const Json& j) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            Fail("expected [x, y, z]");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    }
    void ApplyCommon(const Json& j, GameObject& go);
    void ApplyTransform(const Json& t, Transform& tr);
    void ApplyRect(const Json& r, Transform& rt);
    void AddComponents(const Json& list, GameObject& go);
    void ApplyOverrides(const Json& list, GameObject& instance);

    // Where the value under the current path (plus `key`, if given) is written.
    SourceLocation Here(const std::string& key = {}) const {
        return {file_, key.empty() ? Path() : Path() + "/" + key};
    }

    std::string file_;
    ObjectStore& store_;
    SourceMap& sources_;
    std::vector<std::string> segs_;
    std::vector<FieldJob> jobs_;
};

void Builder::ApplyTransform(const Json& t, Transform& tr) {
    Scope s(*this, "transform");
    if (!t.is_object()) Fail("expected an object");
    CheckKeys(t, {"position", "rotation", "scale"});
    if (t.contains("position")) {
        Scope p(*this, "position");
        tr.localPosition(Vec3(t["position"]));
    }
    if (t.contains("rotation")) {
        Scope p(*this, "rotation");
        const Json& r = t["rotation"];
        if (r.is_object()) {
            if (r.size() != 1 || !r.contains("quat") || !r["quat"].is_array() || r["quat"].size() != 4)
                Fail("expected Euler degrees [x, y, z] or {\"quat\": [x, y, z, w]}");
            const Json& q = r["quat"];
            tr.localRotation(glm::quat(q[3].get<float>(), q[0].get<float>(), q[1].get<float>(), q[2].get<float>()));
        } else {
            tr.localEulerAngles(Vec3(r));
        }
    }
    if (t.contains("scale")) {
        Scope p(*this, "scale");
        const Json& sc = t["scale"];
        if (sc.is_number())
            tr.localScale(glm::vec3(sc.get<float>()));
        else
            tr.localScale(Vec3(sc));
    }
}

void Builder::ApplyRect(const Json& r, Transform& rt) {
    Scope s(*this, "rect");
    if (!r.is_object()) Fail("expected an object");
    CheckKeys(r, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin", "offsetMax", "z",
                  "rotation", "scale"});
    // Applied in this order: the offsets last, as they resolve against the anchors and size.
    for (const char* key :
         {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax"}) {
        if (!r.contains(key)) continue;
        Scope k(*this, key);
        RectFields::Get().setVec2(rt, key, Vec2(r[key]));
    }
    if (r.contains("z")) {
        Scope k(*this, "z");
        if (!r["z"].is_number()) Fail("expected a number");
        glm::vec3 lp = rt.localPosition();
        lp.z = r["z"].get<float>();
        rt.localPosition(lp);
    }
    if (r.contains("rotation")) {
        Scope k(*this, "rotation");
        rt.localEulerAngles(Vec3(r["rotation"]));
    }
    if (r.contains("scale")) {
        Scope k(*this, "scale");
        const Json& sc = r["scale"];
        rt.localScale(sc.is_number() ? glm::vec3(sc.get<float>()) : Vec3(sc));
    }
}

void Builder::ApplyCommon(const Json& j, GameObject& go) {
    for (const char* key : {"name", "tag", "layer", "transform", "rect"})
        if (j.contains(key)) sources_.SetField(&go, key, Here(key));
    if (j.contains("name")) go.name(GetString(j, "name"));
    if (j.contains("tag")) go.tag(GetString(j, "tag"));
    if (j.contains("layer")) {
        Scope s(*this, "layer");
        const Json& l = j["layer"];
        if (l.is_string()) {
            int idx = Layers::NameToLayer(l.get<std::string>());
            if (idx < 0) Fail("unknown layer '" + l.get<std::string>() + "'");
            go.layer(idx);
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            go.layer(l.get<int>());
        } else {
            Fail("expected a layer name or an index 0..31");
        }
    }
    Transform* rt = go.hasRectTransform() ? &go.transform() : nullptr;
    if (j.contains("transform")) {
        if (rt) {
            Scope s(*this, "transform");
            Fail("this object has a rect transform: use \"rect\"");
        }
        ApplyTransform(j["transform"], go.transform());
    }
    if (j.contains("rect")) {
        if (!rt) {
            Scope s(*this, "rect");
            Fail("this object has a plain transform: use \"transform\"");
        }
        ApplyRect(j["rect"], *rt);
    }
}

void Builder::AddComponents(const Json& list, GameObject& go) {
    if (!list.is_array()) Fail("expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        Scope s(*this, std::to_string(i));
        const Json& c = list[i];
        if (!c.is_object()) Fail("expected a component object");
        if (!c.contains("type")) Fail("component without \"type\"");
        std::string type = GetString(c, "type");
        if (type == "Transform" || type == "RectTransform") {
            Scope t(*this, "type");
            Fail("the transform is given with \"transform\" or \"rect\", not as a component");
        }
        const TypeInfo* info = Registry::Get().Find(type);
        if (!info) {
            Scope t(*this, "type");
            Fail("unknown component type '" + type + "'");
        }
        if (!info->add) {
            Scope t(*this, "type");
            Fail("'" + type + "' is an abstract component type; use one of its derived types");
        }
        Component& comp = info->add(go);
        sources_.Set(&comp, Here());
        if (c.contains("enabled")) comp.enabled(GetBool(c, "enabled"));
        jobs_.push_back({&comp, &c, segs_});
    }
}

void Builder::ApplyOverrides(const Json& list, GameObject& instance) {
    Scope s(*this, "overrides");
    if (!list.is_array()) Fail("expected an array of overrides");
    for (size_t i = 0; i < list.size(); ++i) {
        Scope o(*this, std::to_string(i));
        const Json& ov = list[i];
        if (!ov.is_object()) Fail("expected an override object");
        CheckKeys(ov, {"path", "active", "name", "tag", "layer", "transform", "rect", "fields", "add"});
        std::string path = ov.contains("path") ? GetString(ov, "path") : std::string();
        GameObject* target = &instance;
        if (!path.empty() && path != ".") {
            Transform* t = instance.transform().Find(path);
            if (!t) {
                Scope p(*this, "path");
                Fail("no object '" + path + "' in the prefab instance");
            }
            target = &t->gameObject();
        }
        ApplyCommon(ov, *target);
        if (ov.contains("add")) {
            Scope a(*this, "add");
            AddComponents(ov["add"], *target);
        }
        if (ov.contains("fields")) {
            Scope f(*this, "fields");
            const Json& fields = ov["fields"];
            if (!fields.is_object()) Fail("expected {\"Type\": {fields}}");
            for (auto& [key, body] : fields.items()) {
                Scope k(*this, key);
                std::string type = key;
                size_t nth = 0;
                if (auto hash = key.find('#'); hash != std::string::npos) {
                    type = key.substr(0, hash);
                    try {
                        nth = std::stoul(key.substr(hash + 1));
                    } catch (...) {
                        Fail("bad component index in '" + key + "'");
                    }
                }
                const TypeInfo* info = Registry::Get().Find(type);
                if (!info) Fail("unknown component type '" + type + "'");
                if (!body.is_object()) Fail("expected an object of fields");
                Component* found = nullptr;
                size_t seen = 0;
                for (auto& c : target->components())
                    if (info->isInstance(*c) && seen++ == nth) {
                        found = c.get();
                        break;
                    }
                if (!found) Fail("'" + target->name() + "' has no " + key);
                jobs_.push_back({found, &body, segs_});
            }
        }
        if (ov.contains("active")) {
            target->SetActive(GetBool(ov, "active"));
            sources_.SetField(target, "active", Here("active"));
        }
    }
}

GameObject& Builder::BuildObject(const Json& j, Transform* parent) {
    if (!j.is_object()) Fail("expected an object");
    GameObject* go = nullptr;
    if (j.contains("prefab")) {
        CheckKeys(j, {"prefab", "name", "active", "tag", "layer", "transform", "rect", "components", "children",
                      "overrides"});
        std::string path = GetString(j, "prefab");
        std::shared_ptr<PrefabAsset> nested;
        {
            Scope s(*this, "prefab");
            nested = Resources::Load<PrefabAsset>(path);
            if (!nested || !nested->root()) Fail("missing prefab '" + path + "'");
        }
        go = &Cloner::Clone(*nested->root(), store_, parent);
        sources_.Inherit(nested->sources(), *nested->root(), *go);
        sources_.Set(go, Here());
        ApplyCommon(j, *go);
        if (j.contains("overrides")) ApplyOverrides(j["overrides"], *go);
    } else {
        CheckKeys(j, {"name", "active", "tag", "layer", "transform", "rect", "components", "children"});
        if (j.contains("transform") && j.contains("rect")) Fail("an object has either \"transform\" or \"rect\"");
        std::string name = j.contains("name") ? GetString(j, "name") : std::string("GameObject");
        go = &store_.Create(name, j.contains("rect"), parent);
        sources_.Set(go, Here());
        ApplyCommon(j, *go);
    }
    if (j.contains("components")) {
        Scope s(*this, "components");
        AddComponents(j["components"], *go);
    }
    if (j.contains("children")) {
        Scope s(*this, "children");
        const Json& kids = j["children"];
        if (!kids.is_array()) Fail("expected an array of objects");
        for (size_t i = 0; i < kids.size(); ++i) {
            Scope k(*this, std::to_string(i));
            BuildObject(kids[i], &go->transform());
        }
    }
    if (j.contains("active")) {
        go->SetActive(GetBool(j, "active"));
        sources_.SetField(go, "active", Here("active"));
    }
    return *go;
}

void Builder::RunJobs(ReadContext& ctx) {
    for (auto& job : jobs_) {
        const TypeInfo* info = job.component->typeInfo();
        for (auto& [key, value] : job.body->items()) {
            if (key == "type" || key == "enabled") continue;
            ctx.SetPath(job.path);
            const FieldInfo* f = info->FindField(key);
            if (!f) {
                ctx.Push(key);
                ctx.Fail("unknown field '" + key + "' of " + info->name);
            }
            PathScope scope(ctx, key);
            sources_.SetField(job.component, key, {ctx.file(), ctx.path()});
            f->read(job.component, value, ctx);
        }
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(Resources::DisplayName(file), "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Prefabs that are being read right now: a prefab that nests itself is an error, not a loop.
std::vector<std::string>& LoadingStack() {
    static std::vector<std::string> s;
    return s;
}

struct LoadingGuard {
    explicit LoadingGuard(const std::string& file, const std::string& path) {
        auto& s = LoadingStack();
        if (std::find(s.begin(), s.end(), path) != s.end())
            throw ContentError(file, "", "prefab '" + path + "' contains itself");
        s.push_back(path);
    }
    ~LoadingGuard() { LoadingStack().pop_back(); }
};

}  // namespace

Json PrefabReader::Parse(const std::string& text, const std::string& file) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw ContentError(file, "", std::string("invalid JSON: ") + e.what());
    }
}

void PrefabReader::ReadPrefab(const Json& document, const std::string& file, PrefabAsset& out) {
    Builder b(file, out.store(), out.sources());
    GameObject& root = b.BuildObject(document, nullptr);
    out.root(&root);
    ReadContext ctx(file, {&root}, false);
    b.RunJobs(ctx);
}

void PrefabReader::ReadScene(const Json& document, const std::string& file, SceneAsset& out) {
    if (!document.is_object()) throw ContentError(file, "", "expected a scene object {\"objects\": [...]}");
    for (auto& [k, v] : document.items())
        if (k != "objects" && k != "name") throw ContentError(file, "/" + k, "unknown key '" + k + "'");
    if (!document.contains("objects") || !document["objects"].is_array())
        throw ContentError(file, "/objects", "expected an array of objects");
    Builder b(file, out.store(), out.sources());
    std::vector<GameObject*> roots;
    const Json& objs = document["objects"];
    b.Enter("objects");
    for (size_t i = 0; i < objs.size(); ++i) {
        b.Enter(std::to_string(i));
        roots.push_back(&b.BuildObject(objs[i], nullptr));
        b.Leave();
    }
    b.Leave();
    out.roots(roots);
    ReadContext ctx(file, roots, true);
    b.RunJobs(ctx);
}

void RegisterPrefabLoaders() {
    Resources::RegisterLoader(
        typeid(PrefabAsset), ".prefab.json", [](const std::filesystem::path& file, const std::string& path) {
            std::string name = Resources::DisplayName(file);
            LoadingGuard guard(name, path);
            auto asset = std::make_shared<PrefabAsset>();
            PrefabReader::ReadPrefab(PrefabReader::Parse(ReadFile(file), name), name, *asset);
            return std::static_pointer_cast<Asset>(asset);
        });
    Resources::RegisterLoader(
        typeid(SceneAsset), ".scene.json", [](const std::filesystem::path& file, const std::string&) {
            std::string name = Resources::DisplayName(file);
            auto asset = std::make_shared<SceneAsset>();
            PrefabReader::ReadScene(PrefabReader::Parse(ReadFile(file), name), name, *asset);
            return std::static_pointer_cast<Asset>(asset);
        });
}

}  // namespace lf
