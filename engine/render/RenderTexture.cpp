// Loads ".rendertexture.json" files as RenderTextures.
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/render/RenderLoaders.h"

namespace lf {

RenderTexture::RenderTexture(int w, int h, Filter f, bool multisampled) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    filter = f;
    msaa = multisampled;
}

// Only a linear texture in the pixel style is reduced: 256x320 becomes 43x53, each side divided by
// 6 and rounded on its own.
glm::ivec2 RenderTexture::RenderSize(RenderStyle style) const {
    // Clamped again because width and height can be changed after construction.
    glm::ivec2 full(std::max(width, 1), std::max(height, 1));
    if (style != RenderStyle::Pixel || filter == Filter::Nearest) return full;
    auto reduce = [](int v) {
        return std::max(1, int(std::lround(double(v) / RenderSettings::kPixelDivisor)));
    };
    return {reduce(full.x), reduce(full.y)};
}

namespace {

// Reads a required size. A missing key is reported at the document root, since it has no path of
// its own; a wrong type or range is reported at the key. A fractional form such as 256.0 is
// rejected too.
int ReadSize(const Json& doc, const char* key, const std::string& name) {
    const std::string where = std::string("/") + key;
    if (!doc.contains(key)) throw ContentError(name, "", std::string("missing \"") + key + "\" (pixels)");
    const Json& v = doc[key];
    if (!v.is_number_integer())
        throw ContentError(name, where,
                           "expected a whole number of pixels, found " + std::string(v.type_name()));
    // Read as 64 bits so that the range check sees the real value: 4294967297 narrowed to int
    // first would typically become 1 and pass.
    int64_t n = v.get<int64_t>();
    if (n < 1 || n > RenderTexture::kMaxSize)
        throw ContentError(
            name, where,
            "expected 1.." + std::to_string(RenderTexture::kMaxSize) + " pixels, found " + std::to_string(n));
    return int(n);
}

std::shared_ptr<Asset> LoadRenderTexture(const std::filesystem::path& file, const std::string&) {
    const std::string name = Resources::DisplayName(file);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    Json doc = PrefabReader::Parse(text.str(), name);
    if (!doc.is_object()) throw ContentError(name, "", "a render texture is a JSON object");
    // Unknown keys are checked before the sizes, so a misspelt "widht" is named as such instead of
    // showing up as a missing width.
    for (auto& [key, value] : doc.items())
        if (key != "width" && key != "height" && key != "filter" && key != "msaa")
            throw ContentError(name, "/" + key,
                               "unknown render texture field '" + key + "' (width, height, filter, msaa)");

    // The constructor's defaults, linear and no multisampling, stay in force when the optional
    // keys below are absent. If both sizes are wrong, either may be reported first, as C++ leaves
    // the order of the two reads open.
    auto t = std::make_shared<RenderTexture>(ReadSize(doc, "width", name), ReadSize(doc, "height", name));
    if (doc.contains("filter")) {
        const Json& f = doc["filter"];
        // A value that is not a string equals neither name, so it ends in the error branch as
        // well.
        if (f == "linear")
            t->filter = Texture::Filter::Linear;
        else if (f == "nearest")
            t->filter = Texture::Filter::Nearest;
        else
            throw ContentError(name, "/filter", "expected \"linear\" or \"nearest\", found " + f.dump());
    }
    if (doc.contains("msaa")) {
        if (!doc["msaa"].is_boolean())
            throw ContentError(name, "/msaa", "expected true or false, found " + doc["msaa"].dump());
        t->msaa = doc["msaa"].get<bool>();
    }
    return t;
}

}  // namespace

void RegisterRenderTextureLoaders() {
    Resources::RegisterLoader(typeid(RenderTexture), ".rendertexture.json", LoadRenderTexture);
    // Fields of type Texture (a RawImage's, a material's) take a render texture too: the same
    // shared instance as its own path gives, not a second copy.
    Resources::RegisterLoader(typeid(Texture), ".rendertexture.json",
                              [](const std::filesystem::path&, const std::string& path) {
                                  // Goes by the resource path and ignores the file, so this relies
                                  // on the RenderTexture loader registered above. The result fits
                                  // a Texture field because RenderTexture derives from Texture.
                                  return Resources::LoadAny(typeid(RenderTexture), path);
                              });
}

}  // namespace lf
