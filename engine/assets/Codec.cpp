/*
 * Holds the larger readers for rotations and colours, and the checks and asset loading that the
 * codec templates call. Readers test the JSON shape first and report problems through
 * ReadContext::Fail, which throws with the current JSON path, so nothing after a failed check
 * runs. The output is assigned only when the whole value has been accepted.
 */
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/assets/JsonLimits.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"

namespace lf {

void Codec<glm::quat>::Read(glm::quat& out, const Json& j, ReadContext& ctx) {
    if (j.is_object() && j.size() == 1 && j.contains("euler")) {
        glm::vec3 e;
        PathScope scope(ctx, "euler");
        Codec<glm::vec3>::Read(e, j["euler"], ctx);
        // The product turns a vector about z first, then x, then y; another factor order would
        // give another rotation.
        glm::vec3 r = glm::radians(e);
        out = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
              glm::angleAxis(r.z, glm::vec3(0, 0, 1));
        return;
    }
    glm::vec4 v;
    Codec<glm::vec4>::Read(v, j, ctx);
    // Normalising a (near) zero quaternion gives NaN: not a rotation.
    if (!(glm::length(v) >= 1e-6f)) ctx.Fail("a quaternion of length 0 is not a rotation");
    // The glm constructor takes w first, while the JSON array has it last.
    out = glm::normalize(glm::quat(v.w, v.x, v.y, v.z));
}

void Codec<Color>::Read(Color& out, const Json& j, ReadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        auto hex = [&](size_t i) {
            auto d = [&](char c) -> int {
                if (std::isdigit(static_cast<unsigned char>(c))) return c - '0';
                c = char(std::tolower(static_cast<unsigned char>(c)));
                if (c >= 'a' && c <= 'f') return 10 + c - 'a';
                ctx.Fail("bad colour " + QuoteForMessage(s));
            };
            // Two hex digits make one channel: "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about
            // 0.502.
            return float(d(s[i]) * 16 + d(s[i + 1])) / 255.0f;
        };
        if (s.size() != 7 && s.size() != 9)
            ctx.Fail("bad colour " + QuoteForMessage(s) + " (use #rrggbb or #rrggbbaa)");
        if (s[0] != '#') ctx.Fail("bad colour " + QuoteForMessage(s) + " (use #rrggbb or #rrggbbaa)");
        out = Color(hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        ctx.Fail("expected a colour [r, g, b(, a)] or \"#rrggbb\", found " + detail::JsonTypeName(j));
    // Alpha stays 1 when the array has three entries.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected numbers in the colour");
        c[i] = j[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
}

namespace detail {
float ReadFloat(const Json& j, ReadContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, found " + JsonTypeName(j));
    const double d = j.get<double>();
    // Written as a negated <= so that NaN, for which every comparison is false, fails too.
    if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
        ctx.Fail(fmt::format("{} is out of the range of a float", j.dump()));
    return float(d);
}

// Both bounds are inclusive, and values that are not numbers pass through unchecked. For an array
// the index joins the path, so the error names the element.
void CheckRange(const Json& j, double min, double max, ReadContext& ctx) {
    auto check = [&](const Json& v) {
        if (v.is_number() && !(v.get<double>() >= min && v.get<double>() <= max))
            ctx.Fail(fmt::format("{} is out of range: expected {} to {}", v.dump(), min, max));
    };
    if (!j.is_array()) return check(j);
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope scope(ctx, i);
        check(j[i]);
    }
}

std::shared_ptr<Asset> LoadAssetForField(std::type_index type, const std::string& path, ReadContext& ctx) {
    std::shared_ptr<Asset> a;
    // A ContentError already carries its own file and path, so it goes on unchanged; other
    // exceptions are given this field's location.
    try {
        a = Resources::LoadAny(type, path);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        ctx.Fail("cannot load asset " + QuoteForMessage(path) + ": " + e.what());
    }
    if (!a) ctx.Fail("missing asset " + QuoteForMessage(path));
    return a;
}
}  // namespace detail

}  // namespace lf
