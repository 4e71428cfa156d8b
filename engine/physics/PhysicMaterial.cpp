/*
 * Loads physic materials from JSON. The registered loader reads the whole file, parses it, rejects
 * anything but an object with known keys and then reads each number with a range check. The
 * failures it detects are thrown as ContentError with the file's display name and, for a bad key
 * or value, its JSON path.
 */
#include "engine/physics/PhysicMaterial.h"

#include <fmt/format.h>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/physics/PhysicsLoaders.h"

namespace lf {

namespace {
float ReadNumber(const Json& doc, const char* key, float fallback, float lo, float hi,
                 const std::string& file) {
    if (!doc.contains(key)) return fallback;
    const Json& v = doc[key];
    std::string path = std::string("/") + key;
    if (!v.is_number()) throw ContentError(file, path, "expected a number");
    float f = v.get<float>();
    // Negating the whole test also rejects NaN, for which both comparisons are false.
    if (!(f >= lo && f <= hi))
        throw ContentError(file, path, fmt::format("must lie between {} and {}, found {}", lo, hi, f));
    return f;
}

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, const std::string&) {
    std::string name = Resources::DisplayName(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(name, "", "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    Json doc = PrefabReader::Parse(text.str(), name);
    if (!doc.is_object())
        throw ContentError(name, "", "expected {\"friction\": number, \"bounciness\": number}");
    // Rejecting unknown keys keeps a misspelt name from silently leaving the default in place.
    for (auto& [key, value] : doc.items())
        if (key != "friction" && key != "bounciness")
            throw ContentError(name, "/" + key, "unknown key '" + key + "'");
    auto m = std::make_shared<PhysicMaterial>();
    // The new material's own defaults are the fallbacks, so an empty object gives friction 0.6 and
    // bounciness 0.
    m->friction = ReadNumber(doc, "friction", m->friction, 0.0f, 100.0f, name);
    m->bounciness = ReadNumber(doc, "bounciness", m->bounciness, 0.0f, 1.0f, name);
    return m;
}

}  // namespace

void RegisterPhysicMaterialLoader() {
    Resources::RegisterLoader(typeid(PhysicMaterial), ".physmat.json", &LoadMaterial);
}

}  // namespace lf
