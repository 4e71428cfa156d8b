// The prefab reader's source map: where each object, component and field of a loaded template
// is written, through nested prefab instances and their overrides.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/app/Engine.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/Harness.h"

namespace {

// Gives each test its own content tree with two levels of nesting: the Crate prefab, a Room that
// holds an instance of it, and a scene that holds another. The indexes in the expected paths count
// entries in these JSON texts, so reordering the texts changes the expected results.
class SourceMaps : public ::testing::Test {
protected:
    void SetUp() override {
        // Loads by short names such as "Rooms/Room" are looked up under this root, so it has to be
        // set before a test loads anything.
        lf::Resources::SetContentRoot(dir.path());
        // The BoxCollider writes its size but not its center; the first test relies on that gap to
        // see a field with no location.
        dir.Write("Props/Crate.prefab.json", R"({"name": "Crate",
            "components": [{"type": "BoxCollider", "size": [1, 2, 3]}],
            "children": [{"name": "Lid", "layer": "Player", "components": [{"type": "Rigidbody"}]}]})");
        // Crate1 is child 1 of the room. It renames the instance, adds a collider and, through
        // overrides entry 0, changes the layer and the Rigidbody mass of the crate's Lid.
        dir.Write("Rooms/Room.prefab.json", R"({"name": "Room", "children": [
            {"name": "Floor", "components": [{"type": "BoxCollider"}]},
            {"prefab": "Props/Crate", "name": "Crate1",
             "components": [{"type": "SphereCollider"}],
             "overrides": [{"path": "Lid", "layer": "Default", "fields": {"Rigidbody": {"mass": 3}}}]}]})");
        dir.Write("Scenes/Yard.scene.json", R"({"objects": [{"name": "Gate"},
            {"name": "Shed", "children": [{"prefab": "Props/Crate"}]}]})");
    }
    // The content root is static and outlives the fixture, so it is put back before the temporary
    // directory goes away.
    void TearDown() override { lf::Resources::SetContentRoot(lftest::ContentDir()); }

    // Joins file and path with one space, and turns a null location into "(none)" so that a failed
    // lookup shows up as a readable mismatch.
    static std::string At(const lf::SourceLocation* l) { return l ? l->file + " " + l->path : "(none)"; }

    lftest::TempDir dir;
    lf::Engine engine;
};

TEST_F(SourceMaps, NameTheFileAndPathOfObjectsComponentsAndFieldsThroughNestedInstances) {
    auto room = lf::Resources::Load<lf::PrefabAsset>("Rooms/Room");
    ASSERT_TRUE(room);
    const lf::SourceMap& m = room->sources();
    // The trailing space is the separator At() inserts. The root object's path is empty, so its
    // expected text is this string alone.
    const std::string roomFile = "content/Rooms/Room.prefab.json ",
                      crateFile = "content/Props/Crate.prefab.json ";
    lf::GameObject& floor = room->root()->transform().Find("Floor")->gameObject();
    lf::GameObject& crate = room->root()->transform().Find("Crate1")->gameObject();
    lf::GameObject& lid = crate.transform().Find("Lid")->gameObject();

    EXPECT_EQ(At(m.Find(room->root())), roomFile);
    EXPECT_EQ(At(m.Find(&floor)), roomFile + "/children/0");
    EXPECT_EQ(At(m.Find(floor.GetComponent<lf::BoxCollider>())), roomFile + "/children/0/components/0");
    // The instance is written in the room; what it brings along is written in the crate's file.
    EXPECT_EQ(At(m.Find(&crate)), roomFile + "/children/1");
    EXPECT_EQ(At(m.FindField(&crate, "name")), roomFile + "/children/1/name");
    // An index counts within the list of the file that wrote the component, not on the finished
    // object: this collider and the SphereCollider below are both components/0, one in the crate
    // and one in the room.
    EXPECT_EQ(At(m.Find(crate.GetComponent<lf::BoxCollider>())), crateFile + "/components/0");
    EXPECT_EQ(At(m.FindField(crate.GetComponent<lf::BoxCollider>(), "size")),
              crateFile + "/components/0/size");
    EXPECT_EQ(m.FindField(crate.GetComponent<lf::BoxCollider>(), "center"), nullptr);  // left at its default
    EXPECT_EQ(At(m.Find(crate.GetComponent<lf::SphereCollider>())), roomFile + "/children/1/components/0");
    // Overrides win over the nested file, key by key.
    EXPECT_EQ(At(m.Find(&lid)), crateFile + "/children/0");
    // The crate says "Player" and the override says "Default", so the field is located at the
    // override while the Lid itself stays located in the crate.
    EXPECT_EQ(At(m.FindField(&lid, "layer")), roomFile + "/children/1/overrides/0/layer");
    EXPECT_EQ(At(m.Find(lid.GetComponent<lf::Rigidbody>())), crateFile + "/children/0/components/0");
    // An override picks the component by type name, so the path has fields/Rigidbody where the
    // crate's own path has components/0.
    EXPECT_EQ(At(m.FindField(lid.GetComponent<lf::Rigidbody>(), "mass")),
              roomFile + "/children/1/overrides/0/fields/Rigidbody/mass");

    EXPECT_EQ(lf::Resources::PrefabPath(room->root()), "Rooms/Room");
    EXPECT_EQ(lf::Resources::PrefabPath(&floor), "");
}

TEST_F(SourceMaps, SceneObjectsAreUnderObjects) {
    auto yard = lf::Resources::Load<lf::SceneAsset>("Scenes/Yard");
    ASSERT_TRUE(yard);
    ASSERT_EQ(yard->roots().size(), 2u);
    const lf::SourceMap& m = yard->sources();
    EXPECT_EQ(At(m.Find(yard->roots()[0])), "content/Scenes/Yard.scene.json /objects/0");
    // This instance is given no name in the scene, so it is reached by position.
    lf::GameObject& crate = yard->roots()[1]->transform().children()[0]->gameObject();
    EXPECT_EQ(At(m.Find(&crate)), "content/Scenes/Yard.scene.json /objects/1/children/0");
    EXPECT_EQ(At(m.Find(&crate.transform().Find("Lid")->gameObject())),
              "content/Props/Crate.prefab.json /children/0");
}

// A loaded file keeps no locations while the game runs: they are found by reading the file
// again when first asked for, and kept from then on.
TEST_F(SourceMaps, AreFoundFromTheFileWhenFirstAskedFor) {
    struct Case {
        const char* file;
        bool askBeforeRemoving;
        const char* rootAt;  // where the first object is written, "(none)" when not found
    };
    const Case cases[] = {
        {"Rooms/Room.prefab.json", true, "content/Rooms/Room.prefab.json "},
        {"Rooms/Room.prefab.json", false, "(none)"},
        {"Scenes/Yard.scene.json", true, "content/Scenes/Yard.scene.json /objects/0"},
        {"Scenes/Yard.scene.json", false, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.askBeforeRemoving ? ", asked" : ", not asked"));
        // Both cases of a file load the same path. A cached asset could already hold the locations
        // found by the previous case, and the "(none)" case would then fail.
        lf::Resources::ClearCache();
        const std::string text = lftest::ReadFile(dir.path() / c.file);
        const bool scene = std::string(c.file).starts_with("Scenes/");
        // Cuts at the first dot, so "Rooms/Room.prefab.json" becomes "Rooms/Room", the form Load
        // takes.
        const std::string path = std::string(c.file).substr(0, std::string(c.file).find('.'));
        std::shared_ptr<lf::PrefabAsset> prefab;
        std::shared_ptr<lf::SceneAsset> yard;
        if (scene)
            yard = lf::Resources::Load<lf::SceneAsset>(path);
        else
            prefab = lf::Resources::Load<lf::PrefabAsset>(path);
        ASSERT_TRUE(prefab || yard);
        const lf::Object* first = scene ? yard->roots()[0] : prefab->root();
        // A lambda, because calling sources() is itself the act of asking; taking the reference
        // here would ask in each case.
        auto map = [&]() -> const lf::SourceMap& { return scene ? yard->sources() : prefab->sources(); };
        if (c.askBeforeRemoving) map();
        std::filesystem::remove(dir.path() / c.file);
        // With the file gone, only a map filled before the removal can still answer. An unasked
        // asset gives "(none)" rather than an error.
        EXPECT_EQ(At(map().Find(first)), c.rootAt);
        // The next case may load the same file, so its text is written back.
        dir.Write(c.file, text);
    }
}

}  // namespace
