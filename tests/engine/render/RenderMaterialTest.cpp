/*
 * Checks that materials loaded from content are shared between renderers until one asks for its
 * own copy, and that changes to a copy never reach the shared one. The emission colour counts only
 * while its keyword is enabled, so the tests compare the resulting emission as well as the stored
 * colour. Faulty content must fail to load with an error naming the file and field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/app/Engine.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace lf {
namespace {

class RenderMaterial : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetContentRoot(LF_CONTENT_DIR); }
    // The content root is static and one test points it at a temporary folder, so it is put back
    // here even when that test stops early.
    void TearDown() override { Resources::SetContentRoot(LF_CONTENT_DIR); }

    MeshRenderer& MakeBody(const char* name, std::shared_ptr<Material> m) {
        auto& go = GameObject::Create(name);
        go.AddComponent<MeshFilter>().sharedMesh = Resources::Load<Mesh>("Builtin/Capsule");
        auto& r = go.AddComponent<MeshRenderer>();
        r.sharedMaterials({std::move(m)});
        return r;
    }
    Engine engine;
};

TEST_F(RenderMaterial, EmissionOnOneInstanceNeverLightsAnother) {
    auto shared = Resources::Load<Material>("Materials/Showcase/Figure");
    ASSERT_TRUE(shared);
    ASSERT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    // Set before any copy is made, so the copy inherits red. The shared material itself still
    // emits black, because its keyword is off.
    shared->emissionColor = Color(1, 0, 0);
    MeshRenderer& a = MakeBody("A", shared);
    MeshRenderer& b = MakeBody("B", shared);

    // The first call to material() makes this renderer's own copy and later calls return the same
    // one, so the keyword is enabled on the copy alone.
    a.material()->EnableKeyword("_EMISSION");

    EXPECT_NE(a.material(), shared);
    EXPECT_EQ(a.drawMaterials()[0], a.material()) << "the renderer draws with its own copy once made";
    EXPECT_EQ(a.drawMaterials()[0]->emission(), Color(1, 0, 0));
    // This has to be checked before b.material() is called below, since that call gives b a copy
    // of its own.
    EXPECT_EQ(b.drawMaterials()[0], shared);
    EXPECT_EQ(b.drawMaterials()[0]->emission(), Color::Black());
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    // A second copy for b is independent of a's as well.
    EXPECT_NE(b.material(), a.material());
    EXPECT_FALSE(b.material()->IsKeywordEnabled("_EMISSION"));
    // The colour was changed on the loaded material itself, so it is put back for later loads that
    // may return the same object.
    shared->emissionColor = Color::Black();
}

TEST_F(RenderMaterial, ClonesShareUntilOneAsksForItsOwn) {
    auto shared = Resources::Load<Material>("Materials/Showcase/Figure");
    MeshRenderer& original = MakeBody("Original", shared);
    GameObject& clone = Instantiate(original.gameObject());
    auto* copy = clone.GetComponent<MeshRenderer>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sharedMaterial(), shared);
    copy->material()->color = Color(0, 0, 1);
    EXPECT_EQ(original.drawMaterials()[0]->color, shared->color);
    // Guards the check above, which would also pass if the shared material and the original had
    // both turned blue.
    EXPECT_NE(shared->color, Color(0, 0, 1));
}

TEST_F(RenderMaterial, KeywordsComeFromContentAndDisableTurnsEmissionOff) {
    auto dead = Resources::Load<Material>("Materials/Showcase/FigureDead");
    ASSERT_TRUE(dead);
    EXPECT_TRUE(dead->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(dead->emission(), dead->emissionColor);
    // The copy starts with the keyword enabled, so turning it off there changes only the copy, and
    // the source goes on emitting.
    auto copy = dead->Instance();
    copy->DisableKeyword("_EMISSION");
    EXPECT_EQ(copy->emission(), Color::Black());
    EXPECT_EQ(dead->emission(), dead->emissionColor);
}

TEST_F(RenderMaterial, BadMaterialNamesFileAndField) {
    auto dir = std::filesystem::temp_directory_path() / "lf_render_material_test";
    std::filesystem::create_directories(dir);
    // The colour is valid here, so only the unknown field can be at fault. Each stream is a
    // temporary that closes at the end of its statement, so the file is complete before it is
    // loaded.
    std::ofstream(dir / "Bad.mat.json") << R"({"color": "#ff0000", "glow": 2})";
    std::ofstream(dir / "BadColor.mat.json") << R"({"color": [1, "x", 0]})";
    Resources::SetContentRoot(dir);
    // A try block is used because the error's file and path are inspected. The file is reported
    // relative to the content root, without the temporary folder's path.
    try {
        Resources::Load<Material>("Bad");
        FAIL() << "an unknown field must not load";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "content/Bad.mat.json");
        EXPECT_EQ(e.jsonPath(), "/glow");
    }
    EXPECT_THROW(Resources::Load<Material>("BadColor"), ContentError);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lf
