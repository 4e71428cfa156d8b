/*
 * Keeps a material's keyword list in step with its emission flag, makes renamed copies, and loads
 * materials from JSON. The loader starts from a default Material and overwrites just the fields
 * the document names, sending keywords through the same setter as code does.
 * RegisterMaterialLoader ties that loader to its file suffix and adds one built-in material.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Texture.h"

namespace lf {

// Rebuilds the list through EnableKeyword, which drops duplicates and sets the emission flag again
// if its keyword is present.
void Material::shaderKeywords(std::vector<std::string> value) {
    keywords_.clear();
    emissionOn_ = false;
    for (auto& k : value) EnableKeyword(k);
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace_back(keyword);
    // emissionOn_ mirrors the presence of "_EMISSION" so that emission() needs no string search.
    // Code that edits keywords_ must update both.
    if (keyword == "_EMISSION") emissionOn_ = true;
}

void Material::DisableKeyword(std::string_view keyword) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), keyword), keywords_.end());
    if (keyword == "_EMISSION") emissionOn_ = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

// The keywords and colours are copied, but the texture pointer is shared, so a change to the
// texture itself shows on both materials.
std::shared_ptr<Material> Material::Instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->resourcePath(resourcePath() + " (Instance)");
    return copy;
}

namespace {

std::shared_ptr<Asset> LoadMaterial(const std::filesystem::path& file, const std::string&) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = PrefabReader::Parse(text.str(), name);
    if (!doc.is_object()) throw ContentError(name, "", "a material is a JSON object");

    auto m = std::make_shared<Material>();
    ReadContext ctx(name, {}, false);
    for (auto& [key, value] : doc.items()) {
        PathScope scope(ctx, key);
        if (key == "shader") {
            if (value == "Lit")
                m->shader = ShaderKind::Lit;
            else if (value == "Unlit")
                m->shader = ShaderKind::Unlit;
            else
                ctx.Fail("unknown shader (use \"Lit\" or \"Unlit\")");
        } else if (key == "color") {
            Codec<Color>::Read(m->color, value, ctx);
        } else if (key == "emissionColor") {
            Codec<Color>::Read(m->emissionColor, value, ctx);
        } else if (key == "texture") {
            Codec<std::shared_ptr<Texture>>::Read(m->mainTexture, value, ctx);
        } else if (key == "smoothness") {
            Codec<float>::Read(m->smoothness, value, ctx);
        } else if (key == "keywords") {
            std::vector<std::string> k;
            Codec<std::vector<std::string>>::Read(k, value, ctx);
            // Going through the setter rather than filling the list directly is what switches
            // emission on for loaded materials.
            m->shaderKeywords(std::move(k));
        } else {
            // Unknown keys are reported, so a misspelt field name does not quietly leave its
            // default in place.
            ctx.Fail("unknown material field '" + key + "'");
        }
    }
    return m;
}

}  // namespace

void RegisterMaterialLoader() {
    Resources::RegisterLoader(typeid(Material), ".mat.json", LoadMaterial);
    auto white = std::make_shared<Material>();
    Resources::AddBuiltin(typeid(Material), "Builtin/Default", white);
}

}  // namespace lf
