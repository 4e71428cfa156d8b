/*
 * Turns a parsed prefab or scene document into live objects in two passes. Builder first walks the
 * JSON tree, creating objects, cloning nested prefabs and adding components, and queues a job for
 * each component's fields. RunJobs reads those fields once the whole tree stands, so a reference
 * may name an object written later in the file. Both passes keep a JSON path for error messages.
 * Nested prefabs come through Resources, which can enter the prefab loader again before the outer
 * load ends. Source locations are recorded during the build or worked out on request by building
 * the file a second time.
 */
#include "engine/assets/Prefab.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/Cloner.h"
#include "engine/assets/JsonLimits.h"
#include "engine/assets/RectFields.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"

namespace lf {

namespace {

// Field reading put off until RunJobs. Both pointers are borrowed, so the JSON document must stay
// alive and unchanged until RunJobs returns.
struct FieldJob {
    Component* component;
    const Json* body;  // the component object of the file
    // A copy of the builder's path at the time of queuing, because the builder has left those
    // scopes when the job runs.
    std::vector<std::string> path;
};

// Builds a single document: BuildObject for the roots first, then RunJobs once. A failure leaves
// by exception, and nothing here takes the objects already created out of the store again.
class Builder {
public:
    // A null `sources` switches recording off: Note and NoteField do nothing, and nested prefabs
    // are not asked for their maps, which could mean building their files again.
    Builder(std::string file, ObjectStore& store, SourceMap* sources)
        : file_(std::move(file)), store_(store), sources_(sources) {}

    GameObject& BuildObject(const Json& j, Transform* parent);
    void RunJobs(ReadContext& ctx);

    [[noreturn]] void Fail(const std::string& message) const { throw ContentError(file_, Path(), message); }
    void Enter(std::string segment) { segs_.push_back(std::move(segment)); }
    void Leave() { segs_.pop_back(); }
    // Joins the open segments, for example "/children/0/transform"; at the document's root the
    // path is empty.
    std::string Path() const {
        std::string p;
        for (auto& s : segs_) p += "/" + s;
        return p;
    }

private:
    // Keeps a segment on the path for the length of a block. When Fail throws, the segment is
    // still there, because Fail calls Path() before the stack unwinds.
    struct Scope {
        Scope(Builder& b, std::string s) : b_(b) { b_.segs_.push_back(std::move(s)); }
        ~Scope() { b_.segs_.pop_back(); }
        Builder& b_;
    };

    // Refuses a misspelt or misplaced key instead of ignoring it. Callers make sure beforehand
    // that `j` is an object. Component objects do not pass through here; RunJobs reports their
    // unknown keys as unknown fields.
    void CheckKeys(const Json& j, std::initializer_list<const char*> allowed) {
        for (auto& [k, v] : j.items()) {
            bool ok = std::any_of(allowed.begin(), allowed.end(), [&k = k](const char* a) { return k == a; });
            if (!ok) {
                Scope s(*this, k);
                Fail("unknown key " + QuoteForMessage(k));
            }
        }
    }
    // The key must exist: operator[] on a const Json is undefined for a missing key, so callers
    // test contains() first. The same holds for GetBool.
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
    // One number of a transform, within +-`limit` (kMaxPosition, kMaxScale or kMaxDegrees).
    float Number(const Json& j, float limit) {
        if (!j.is_number()) Fail("expected a number");
        const double d = j.get<double>();
        // The negated <= also refuses NaN, for which any comparison is false. The test is made on
        // the double, before narrowing to float can round the value.
        if (!(std::fabs(d) <= double(limit)))
            Fail(fmt::format("{} is out of range: expected -{} to {}", j.dump(), limit, limit));
        return float(d);
    }
    template <int N>
    glm::vec<N, float> VecN(const Json& j, float limit, const char* shape) {
        if (!j.is_array() || j.size() != size_t(N)) Fail(std::string("expected ") + shape);
        glm::vec<N, float> v;
        for (int i = 0; i < N; ++i) {
            // Checked before the scope opens, so a wrong type is reported for the whole vector
            // with its expected shape, while a number out of range is reported at its own index,
            // such as "/transform/position/1".
            if (!j[size_t(i)].is_number()) Fail(std::string("expected ") + shape);
            Scope s(*this, std::to_string(i));
            v[i] = Number(j[size_t(i)], limit);
        }
        return v;
    }
    glm::vec2 Vec2(const Json& j, float limit = kMaxPosition) { return VecN<2>(j, limit, "[x, y]"); }
    glm::vec3 Vec3(const Json& j, float limit = kMaxPosition) { return VecN<3>(j, limit, "[x, y, z]"); }
    void ApplyCommon(const Json& j, GameObject& go);
    void ApplyTransform(const Json& t, Transform& tr);
    void ApplyRect(const Json& r, Transform& rt);
    void AddComponents(const Json& list, GameObject& go);
    void ApplyOverrides(const Json& list, GameObject& instance);

    // Where the value under the current path (plus `key`, if given) is written.
    SourceLocation Here(const std::string& key = {}) const {
        return {file_, key.empty() ? Path() : Path() + "/" + key};
    }
    // Records where an object or component, or one of its fields, is written (when recording).
    void Note(const Object* object) {
        if (sources_) sources_->Set(object, Here());
    }
    void NoteField(const Object* object, const std::string& key) {
        if (sources_) sources_->SetField(object, key, Here(key));
    }

    std::string file_;
    ObjectStore& store_;
    SourceMap* sources_;
    std::vector<std::string> segs_;
    std::vector<FieldJob> jobs_;
    int depth_ = 0;  // objects from the file's root down to the one being built
};

void Builder::ApplyTransform(const Json& t, Transform& tr) {
    Scope s(*this, "transform");
    if (!t.is_object()) Fail("expected an object");
    CheckKeys(t, {"position", "rotation", "scale"});
    // Absent keys leave the current value alone, so an instance or override can move a cloned
    // object and keep the prefab's rotation and scale.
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
            Scope qs(*this, "quat");
            // The limit of 1e6 keeps the squared length far inside the range of a float: four such
            // components add up to 4e12.
            const glm::vec4 q = VecN<4>(r["quat"], 1e6f, "[x, y, z, w]");
            // Normalising a (near) zero quaternion gives NaN: not a rotation.
            if (!(glm::length(q) >= 1e-6f)) Fail("a quaternion of length 0 is not a rotation");
            // The file lists x, y, z, w, but the glm constructor takes w first, hence q[3] in
            // front. The length need not be 1: [0, 0, 0, 2] becomes the identity rotation.
            tr.localRotation(glm::normalize(glm::quat(q[3], q[0], q[1], q[2])));
        } else {
            tr.localEulerAngles(Vec3(r, kMaxDegrees));
        }
    }
    if (t.contains("scale")) {
        Scope p(*this, "scale");
        const Json& sc = t["scale"];
        // A single number scales evenly: 2 gives (2, 2, 2).
        tr.localScale(sc.is_number() ? glm::vec3(Number(sc, kMaxScale)) : Vec3(sc, kMaxScale));
    }
}

void Builder::ApplyRect(const Json& r, Transform& rt) {
    Scope s(*this, "rect");
    if (!r.is_object()) Fail("expected an object");
    CheckKeys(r, {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta", "offsetMin",
                  "offsetMax", "z", "rotation", "scale"});
    // Applied in this order: the offsets last, as they resolve against the anchors and size.
    for (const char* key :
         {"anchorMin", "anchorMax", "pivot", "sizeDelta", "anchoredPosition", "offsetMin", "offsetMax"}) {
        if (!r.contains(key)) continue;
        Scope k(*this, key);
        RectFields::Get().setVec2(rt, key, Vec2(r[key]));
    }
    if (r.contains("z")) {
        Scope k(*this, "z");
        // Reads the position back first, so that x and y stay as the fields above left them.
        glm::vec3 lp = rt.localPosition();
        lp.z = Number(r["z"], kMaxPosition);
        rt.localPosition(lp);
    }
    if (r.contains("rotation")) {
        Scope k(*this, "rotation");
        rt.localEulerAngles(Vec3(r["rotation"], kMaxDegrees));
    }
    if (r.contains("scale")) {
        Scope k(*this, "scale");
        const Json& sc = r["scale"];
        rt.localScale(sc.is_number() ? glm::vec3(Number(sc, kMaxScale)) : Vec3(sc, kMaxScale));
    }
}

void Builder::ApplyCommon(const Json& j, GameObject& go) {
    // Here(key) appends the key to the current path, so this must run before a scope for the same
    // key is opened below; otherwise the key would appear twice.
    for (const char* key : {"name", "tag", "layer", "transform", "rect"})
        if (j.contains(key)) NoteField(&go, key);
    if (j.contains("name")) go.name(GetString(j, "name"));
    if (j.contains("tag")) go.tag(GetString(j, "tag"));
    if (j.contains("layer")) {
        Scope s(*this, "layer");
        const Json& l = j["layer"];
        // A string is looked up by name and an integer is taken as the index: 31 passes, while 32,
        // -1 and 2.0 end in the error.
        if (l.is_string()) {
            int idx = Layers::NameToLayer(l.get<std::string>());
            if (idx < 0) Fail("unknown layer " + QuoteForMessage(l.get<std::string>()));
            go.layer(idx);
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
            go.layer(l.get<int>());
        } else {
            Fail("expected a layer name or an index 0..31");
        }
    }
    // The object itself decides which key is allowed. For a new object, "rect" has already settled
    // the kind in BuildObject; a prefab instance or override target has the kind its prefab gave
    // it, so the wrong key is an error and not a conversion.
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
            Fail("unknown component type " + QuoteForMessage(type));
        }
        if (!info->add) {
            Scope t(*this, "type");
            Fail(QuoteForMessage(type) + " is an abstract component type; use one of its derived types");
        }
        // The component exists from here on, but its fields wait for RunJobs, since they may refer
        // to objects not built yet. "enabled" needs no reference and is set at once.
        Component& comp = info->add(go);
        Note(&comp);
        if (c.contains("enabled")) comp.enabled(GetBool(c, "enabled"));
        jobs_.push_back({&comp, &c, segs_});
    }
}

// Changes objects inside a freshly cloned instance. BuildObject calls this before adding the
// instance's own components and children, so paths see what the prefab contains and not what is
// listed beside the overrides. Entries are applied in list order.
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
                Fail("no object " + QuoteForMessage(path) + " in the prefab instance");
            }
            target = &t->gameObject();
        }
        ApplyCommon(ov, *target);
        // Comes before "fields", so one entry can add a component and also address it there.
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
                // The key may pick one of several matching components: "Type#1" gives nth = 1, the
                // second match, and a key without "#" means the first. With a missing, non-numeric
                // or overflowing index stoul throws, which becomes a content error.
                if (auto hash = key.find('#'); hash != std::string::npos) {
                    type = key.substr(0, hash);
                    try {
                        nth = std::stoul(key.substr(hash + 1));
                    } catch (...) {
                        Fail("bad component index in " + QuoteForMessage(key));
                    }
                }
                const TypeInfo* info = Registry::Get().Find(type);
                if (!info) Fail("unknown component type " + QuoteForMessage(type));
                if (!body.is_object()) Fail("expected an object of fields");
                Component* found = nullptr;
                size_t seen = 0;
                // `seen` counts matches from 0. For nth = 1 the first match compares 0 and raises
                // it to 1, and the second compares equal and is taken. Components that do not
                // match leave it unchanged, because && stops before the increment.
                for (auto& c : target->components())
                    if (info->isInstance(*c) && seen++ == nth) {
                        found = c.get();
                        break;
                    }
                if (!found) Fail(QuoteForMessage(target->name()) + " has no " + key);
                // The clone already carries the prefab's values; this job later reads just the
                // fields named in `body` over them.
                jobs_.push_back({found, &body, segs_});
            }
        }
        if (ov.contains("active")) {
            target->SetActive(GetBool(ov, "active"));
            NoteField(target, "active");
        }
    }
}

// Builds one object and, recursively, its children. The order matters: create or clone, then
// common settings and overrides, then components, children and last "active", which is thus
// applied to a complete subtree. On return, the field jobs queued here have not run yet.
GameObject& Builder::BuildObject(const Json& j, Transform* parent) {
    if (!j.is_object()) Fail("expected an object");
    // Counts this object for the length of the call, also when an exception ends it. d_ refers to
    // depth_ itself, so a root is built at depth_ 1 and its children at 2.
    struct Depth {
        explicit Depth(int& d) : d_(++d) {}
        ~Depth() { --d_; }
        int& d_;
    } depth(depth_);
    if (depth_ > kMaxObjectDepth) Fail(fmt::format("objects nest deeper than {} levels", kMaxObjectDepth));
    GameObject* go = nullptr;
    if (j.contains("prefab")) {
        CheckKeys(j, {"prefab", "name", "active", "tag", "layer", "transform", "rect", "components",
                      "children", "overrides"});
        std::string path = GetString(j, "prefab");
        std::shared_ptr<PrefabAsset> nested;
        {
            Scope s(*this, "prefab");
            // This may run the prefab loader, with a Builder of its own, inside the current build.
            // The shared_ptr keeps the prefab alive while it is cloned and its source map is read.
            nested = Resources::Load<PrefabAsset>(path);
            if (!nested || !nested->root()) Fail("missing prefab " + QuoteForMessage(path));
            // The prefab's root takes the place of the current object, so that level must not
            // count twice: at depth_ 3, a prefab 4 objects high reaches level 3 - 1 + 4 = 6.
            if (depth_ - 1 + nested->height() > kMaxObjectDepth)
                Fail(fmt::format(
                    "this instance of a prefab {} objects deep nests objects deeper than {} levels",
                    nested->height(), kMaxObjectDepth));
        }
        go = &Cloner::Clone(*nested->root(), store_, parent);
        // The clone first takes over the locations from the prefab's own file; the notes that
        // follow then record what this file writes about the instance.
        if (sources_) sources_->Inherit(nested->sources(), *nested->root(), *go);
        Note(go);
        ApplyCommon(j, *go);
        if (j.contains("overrides")) ApplyOverrides(j["overrides"], *go);
    } else {
        CheckKeys(j, {"name", "active", "tag", "layer", "transform", "rect", "components", "children"});
        if (j.contains("transform") && j.contains("rect"))
            Fail("an object has either \"transform\" or \"rect\"");
        std::string name = j.contains("name") ? GetString(j, "name") : std::string("GameObject");
        // The mere presence of "rect", even as an empty object, gives the new object a rect
        // transform.
        go = &store_.Create(name, j.contains("rect"), parent);
        Note(go);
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
        NoteField(go, "active");
    }
    return *go;
}

// Jobs run in the order they were queued, so if two name the same field, the later one is read
// last. Within a job, fields come in sorted key order and not in file order, because Json keeps
// object keys sorted.
void Builder::RunJobs(ReadContext& ctx) {
    for (auto& job : jobs_) {
        const TypeInfo* info = job.component->typeInfo();
        for (auto& [key, value] : job.body->items()) {
            // AddComponents has already dealt with these two keys, and they would otherwise be
            // looked up as fields.
            if (key == "type" || key == "enabled") continue;
            ctx.SetPath(job.path);
            const FieldInfo* f = info->FindField(key);
            if (!f) {
                ctx.Push(key);
                ctx.Fail("unknown field " + QuoteForMessage(key) + " of " + info->name);
            }
            PathScope scope(ctx, key);
            // The location comes from `ctx`, since the builder's own path no longer points at this
            // component.
            if (sources_) sources_->SetField(job.component, key, {ctx.file(), ctx.path()});
            f->read(job.component, value, ctx);
        }
    }
}

// Binary mode keeps line endings as they are on disk, so byte offsets and columns in error
// messages match the file.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(Resources::DisplayName(file), "", "cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Objects on the longest path from `root` down to a leaf (1 for a lone object). The tree is
// already bounded by the depth limit, so recursion is safe here.
int TreeHeight(const GameObject& root) {
    int below = 0;
    for (Transform* child : root.transform().children())
        below = std::max(below, TreeHeight(child->gameObject()));
    return below + 1;
}

// 1-based line and column of the byte at `offset`.
std::pair<size_t, size_t> LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n')
            ++line, column = 1;
        else
            ++column;
    }
    return {line, column};
}

// The library's message without its "[json.exception...]" tag and its own position, cut to a
// readable length (it quotes the last token read, which may be a megabyte string).
std::string Reason(const Json::exception& e) {
    std::string s = e.what();
    if (auto tag = s.find("] "); s.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
        s.erase(0, tag + 2);
    if (s.rfind("parse error", 0) == 0)
        if (auto colon = s.find(": "); colon != std::string::npos) s.erase(0, colon + 2);
    return CutForMessage(s, 160);
}

// Prefabs that are being read right now: a prefab that nests itself is an error, not a loop.
std::vector<std::string>& LoadingStack() {
    // One list for the whole process, holding resource paths in loading order. Removing from the
    // back relies on loads ending in the reverse of the order in which they began.
    static std::vector<std::string> s;
    return s;
}

// If A nests B and B nests A, the list holds A and B when A's loader is entered again, and the
// constructor throws. It throws before push_back, and an object whose constructor throws is not
// destroyed, so the list stays balanced.
struct LoadingGuard {
    explicit LoadingGuard(const std::string& file, const std::string& path) {
        auto& s = LoadingStack();
        if (std::find(s.begin(), s.end(), path) != s.end())
            throw ContentError(file, "", "prefab " + QuoteForMessage(path) + " contains itself");
        s.push_back(path);
    }
    ~LoadingGuard() { LoadingStack().pop_back(); }
};

}  // namespace

// `file` is just the name put into errors. Depth is checked on the raw text before the library
// builds any values, and the library's own exceptions leave as ContentError, like the other faults
// of the reader.
Json PrefabReader::Parse(const std::string& text, const std::string& file) {
    if (auto deep = FindTooDeep(text))
        throw ContentError(file, deep->path,
                           fmt::format("nested deeper than {} levels (line {}, column {})", kMaxJsonDepth,
                                       deep->line, deep->column));
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1 and LineColumn takes an offset from 0, so byte 5 becomes
        // offset 4. Byte 0 carries no position and must not be decremented, as the unsigned value
        // would wrap.
        auto [line, column] = LineColumn(text, e.byte == 0 ? 0 : e.byte - 1);
        throw ContentError(file, "",
                           fmt::format("invalid JSON at line {}, column {}: {}", line, column, Reason(e)));
    } catch (const Json::exception& e) {
        // A number too large for a double ("1e400"): the library names the token, not its place.
        std::string reason = Reason(e);
        // Searches the text for the token quoted in the message: from '1e400' it takes 1e400 and
        // reports its first occurrence. If nothing is quoted, or the message was cut before the
        // closing quote, `where` stays empty.
        std::string where;
        if (auto q = reason.find('\''); q != std::string::npos)
            if (auto end = reason.find('\'', q + 1); end != std::string::npos)
                if (auto at = text.find(reason.substr(q + 1, end - q - 1)); at != std::string::npos) {
                    auto [line, column] = LineColumn(text, at);
                    where = fmt::format(" at line {}, column {}", line, column);
                }
        throw ContentError(file, "", "invalid JSON" + where + ": " + reason);
    }
}

void PrefabReader::BuildPrefab(const Json& document, const std::string& file, PrefabAsset& out,
                               SourceMap* sources) {
    Builder b(file, out.store(), sources);
    GameObject& root = b.BuildObject(document, nullptr);
    out.root(&root);
    // Measured after the build, so objects cloned from nested prefabs count too. BuildObject
    // relies on this height when another file nests this prefab.
    out.height(TreeHeight(root));
    ReadContext ctx(file, {&root}, false);
    b.RunJobs(ctx);
}

void PrefabReader::BuildScene(const Json& document, const std::string& file, SceneAsset& out,
                              SourceMap* sources) {
    if (!document.is_object()) throw ContentError(file, "", "expected a scene object {\"objects\": [...]}");
    for (auto& [k, v] : document.items())
        if (k != "objects" && k != "name")
            throw ContentError(file, "/" + k, "unknown key " + QuoteForMessage(k));
    if (!document.contains("objects") || !document["objects"].is_array())
        throw ContentError(file, "/objects", "expected an array of objects");
    Builder b(file, out.store(), sources);
    std::vector<GameObject*> roots;
    const Json& objs = document["objects"];
    // Plain Enter and Leave are enough here: if BuildObject throws, the builder is discarded
    // together with its path.
    b.Enter("objects");
    for (size_t i = 0; i < objs.size(); ++i) {
        b.Enter(std::to_string(i));
        roots.push_back(&b.BuildObject(objs[i], nullptr));
        b.Leave();
    }
    b.Leave();
    out.roots(roots);
    // The jobs wait until the last root is built, so an object can refer to a root listed after
    // its own.
    ReadContext ctx(file, roots, true);
    b.RunJobs(ctx);
}

// Records locations during the build itself. sourceFile_ is not set on this route, and sources()
// returns the map made here without building again.
void PrefabReader::ReadPrefab(const Json& document, const std::string& file, PrefabAsset& out) {
    out.sources_ = std::make_unique<SourceMap>();
    BuildPrefab(document, file, out, out.sources_.get());
}

void PrefabReader::ReadScene(const Json& document, const std::string& file, SceneAsset& out) {
    out.sources_ = std::make_unique<SourceMap>();
    BuildScene(document, file, out, out.sources_.get());
}

void PrefabReader::LoadPrefab(const std::filesystem::path& file, const std::string& name, PrefabAsset& out) {
    // The parsed document is a temporary that lives to the end of this statement, which covers the
    // jobs that point into it. If parsing or building throws, the source file and name below are
    // not set.
    BuildPrefab(Parse(ReadFile(file), name), name, out, nullptr);
    out.sourceFile_ = file;
    out.sourceName_ = name;
}

void PrefabReader::LoadScene(const std::filesystem::path& file, const std::string& name, SceneAsset& out) {
    BuildScene(Parse(ReadFile(file), name), name, out, nullptr);
    out.sourceFile_ = file;
    out.sourceName_ = name;
}

// Source maps are only wanted when something reports a fault in content that loaded: rather
// than keep one for every loaded file, the file is built again into a scratch copy that records
// where everything is written, and the locations move onto the loaded objects, which match the
// copy one to one (same children, same components, in order).
const SourceMap& PrefabAsset::sources() const {
    if (sources_) return *sources_;
    // Stored before the rebuild, so a failed attempt leaves a map without locations and is not
    // repeated on later calls.
    sources_ = std::make_unique<SourceMap>();
    if (sourceFile_.empty() || !root_) return *sources_;
    try {
        PrefabAsset scratch;
        SourceMap found;
        PrefabReader::BuildPrefab(PrefabReader::Parse(ReadFile(sourceFile_), sourceName_), sourceName_,
                                  scratch, &found);
        // `found` is keyed by the scratch objects, so the locations must move over while `scratch`
        // still exists.
        sources_->Inherit(found, *scratch.root(), *root_);
    } catch (const std::exception&) {
        // The file changed or went away since it loaded: its faults name the file alone.
    }
    return *sources_;
}

const SourceMap& SceneAsset::sources() const {
    if (sources_) return *sources_;
    sources_ = std::make_unique<SourceMap>();
    if (sourceFile_.empty()) return *sources_;
    try {
        SceneAsset scratch;
        SourceMap found;
        PrefabReader::BuildScene(PrefabReader::Parse(ReadFile(sourceFile_), sourceName_), sourceName_,
                                 scratch, &found);
        // Roots are paired by index, stopping at the shorter list in case the file has gained or
        // lost objects since it was loaded.
        for (size_t i = 0; i < roots_.size() && i < scratch.roots().size(); ++i)
            sources_->Inherit(found, *scratch.roots()[i], *roots_[i]);
    } catch (const std::exception&) {
        // As for prefabs: a file that no longer reads gives no locations.
    }
    return *sources_;
}

void RegisterPrefabLoaders() {
    Resources::RegisterLoader(typeid(PrefabAsset), ".prefab.json",
                              [](const std::filesystem::path& file, const std::string& path) {
                                  std::string name = Resources::DisplayName(file);
                                  // Must stand before LoadPrefab, because nested prefabs enter
                                  // this loader again from inside that call.
                                  LoadingGuard guard(name, path);
                                  auto asset = std::make_shared<PrefabAsset>();
                                  PrefabReader::LoadPrefab(file, name, *asset);
                                  return std::static_pointer_cast<Asset>(asset);
                              });
    // Scenes need no guard: BuildObject loads prefabs and not scenes, so a scene cannot contain
    // itself.
    Resources::RegisterLoader(typeid(SceneAsset), ".scene.json",
                              [](const std::filesystem::path& file, const std::string&) {
                                  std::string name = Resources::DisplayName(file);
                                  auto asset = std::make_shared<SceneAsset>();
                                  PrefabReader::LoadScene(file, name, *asset);
                                  return std::static_pointer_cast<Asset>(asset);
                              });
}

}  // namespace lf
