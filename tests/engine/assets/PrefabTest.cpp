// Reading prefabs and scenes: every field kind, references by path, nested prefab instances with
// overrides, cloning that remaps references inside the tree, and one table of bad content, each
// naming the file and the JSON path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Engine.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "tests/support/Harness.h"

namespace {

enum class Mood { Calm = 0, Angry = 1 };

// A minimal asset type, there so that a component field can refer to a file through a loader
// registered by the test.
class NoteAsset : public lf::Asset {
public:
    std::string text;
};

// Puts a reference inside a struct inside a list, the deepest place where reading and cloning have
// to find one.
struct Entry {
    int id = 0;
    lf::Ref<lf::GameObject> thing;
};

// Has a member for each kind of field the reader handles: plain values, an enum, lists, references
// to objects, transforms and components, an asset and a list of structs.
class Fields : public lf::Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0};
    lf::Color tint;
    Mood mood = Mood::Calm;
    std::vector<int> list;
    lf::Ref<lf::GameObject> target;
    lf::Ref<lf::Transform> point;
    lf::Ref<Fields> peer;
    lf::Ref<lf::GameObject> other;
    std::shared_ptr<NoteAsset> note;
    std::vector<Entry> entries;
};

// Runs while the file's constants are initialized, which happens in order of declaration. It must
// stay above kReg, so that the enum, the struct and the asset loader are known before the fields
// that use them are registered.
const bool kTypes = [] {
    lf::RegisterEnum<Mood>("TestMood", {{"Calm", 0}, {"Angry", 1}});
    lf::RegisterStruct<Entry>("TestEntry").Field("id", &Entry::id).Field("thing", &Entry::thing);
    lf::Resources::RegisterLoader(typeid(NoteAsset), ".note",
                                  [](const std::filesystem::path& f, const std::string&) {
                                      auto a = std::make_shared<NoteAsset>();
                                      std::ifstream in(f);
                                      // getline drops the line end, so a file holding "hello
                                      // there" and a newline gives just the words.
                                      std::getline(in, a->text);
                                      return std::static_pointer_cast<lf::Asset>(a);
                                  });
    return true;
}();
// The strings are the keys that prefab files use and that Inspect reports, so renaming one changes
// the file format these tests write.
const auto kReg = lf::Register<Fields>("TestFields")
                      .Field("count", &Fields::count)
                      .Field("speed", &Fields::speed)
                      .Field("flag", &Fields::flag)
                      .Field("label", &Fields::label)
                      .Field("offset", &Fields::offset)
                      .Field("tint", &Fields::tint)
                      .Field("mood", &Fields::mood)
                      .Field("list", &Fields::list)
                      .Field("target", &Fields::target)
                      .Field("point", &Fields::point)
                      .Field("peer", &Fields::peer)
                      .Field("other", &Fields::other)
                      .Field("note", &Fields::note)
                      .Field("entries", &Fields::entries);

class Prefabs : public ::testing::Test {
protected:
    // Root and cache are global to the process; without the reset, a prefab loaded by an earlier
    // test could answer for a path written here.
    void SetUp() override {
        lf::Resources::SetContentRoot(dir.path());
        lf::Resources::ClearCache();
    }
    void TearDown() override { lf::Resources::SetContentRoot(lftest::ContentDir()); }
    // Members are destroyed in reverse order, so the folder is still there while the engine shuts
    // down.
    lftest::TempDir dir;
    lf::Engine engine;
};

// Loads one prefab that uses the field kinds together, checks the template, then clones it and
// checks which references moved to the copy and which stayed.
TEST_F(Prefabs, ReadsEveryFieldKindAndClonesWithRemappedReferences) {
    dir.Write("Notes/hello.note", "hello there\n");
    // Used in two ways below: as the target of the "other" field, and as a nested child with an
    // override. The tag tells the two apart.
    dir.Write("Props/Box.prefab.json", R"({"name": "Box", "layer": "Player", "tag": "Socket"})");
    // Resource paths leave out the extension, so "Notes/hello" finds hello.note. Object references
    // are paths below the prefab's root and do not include its name: "Arm/Hand", not
    // "Root/Arm/Hand". The override's empty path means the root of the nested instance itself.
    dir.Write("Things/Root.prefab.json", R"({
      "name": "Root",
      "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
      "components": [{"type": "TestFields", "count": 7, "speed": 1.5, "flag": true, "label": "hi",
        "offset": [1, 2, 3], "tint": "#ff8000", "mood": "Angry", "list": [3, 1, 2],
        "target": "Arm/Hand", "point": "Arm", "peer": {"path": "Arm/Hand", "component": "TestFields"},
        "other": {"prefab": "Props/Box"}, "note": "Notes/hello",
        "entries": [{"id": 4, "thing": "Arm"}]}],
      "children": [
        {"name": "Arm", "children": [{"name": "Hand", "components": [{"type": "TestFields", "count": 1}]}]},
        {"prefab": "Props/Box", "name": "Crate", "overrides": [{"path": "", "tag": "Crate"}]}
      ]})");
    lf::GameObject* tpl = lf::Resources::LoadPrefab("Things/Root");
    ASSERT_NE(tpl, nullptr);
    const Fields& f = *tpl->GetComponent<Fields>();
    EXPECT_EQ(f.count, 7);
    EXPECT_FLOAT_EQ(f.speed, 1.5f);
    EXPECT_TRUE(f.flag);
    EXPECT_EQ(f.label, "hi");
    EXPECT_EQ(f.offset, glm::vec3(1, 2, 3));
    // The green part of "#ff8000" is hex 80, which is 128 of 255.
    EXPECT_NEAR(f.tint.g, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(f.mood, Mood::Angry);
    EXPECT_EQ(f.list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(f.target->name(), "Hand");
    EXPECT_EQ(f.point->gameObject().name(), "Arm");
    // The count of 1 proves that the reference reached the component on Hand, since the one on the
    // root has 7.
    EXPECT_EQ(f.peer->count, 1);
    // Still the tag from Box's own file: the override on Crate changes that instance and not the
    // shared prefab.
    EXPECT_EQ(f.other->tag(), "Socket");
    EXPECT_EQ(f.note->text, "hello there");
    ASSERT_EQ(f.entries.size(), 1u);
    EXPECT_EQ(f.entries[0].thing->name(), "Arm");
    lf::Transform* crate = tpl->transform().Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->gameObject().tag(), "Crate");
    // The override sets only the tag, so the layer still comes from Box.
    EXPECT_EQ(crate->gameObject().layer(), lf::Layers::kPlayer);

    lf::GameObject& clone = lf::Instantiate(*tpl);
    // The addresses are compared below, not the names, because the template and the clone hold
    // objects with the same names.
    const Fields& c = *clone.GetComponent<Fields>();
    EXPECT_EQ(clone.name(), "Root(Clone)");
    EXPECT_EQ(c.target.get(), &clone.transform().Find("Arm/Hand")->gameObject());  // inside: remapped
    // The same remapping has to reach references inside structs in a list.
    EXPECT_EQ(c.entries[0].thing.get(), &clone.transform().Find("Arm")->gameObject());
    EXPECT_EQ(c.other.get(), f.other.get());  // outside the tree: kept
    EXPECT_NEAR(clone.transform().localScale().x, 2.0f, 1e-6);
    EXPECT_NEAR(clone.transform().position().y, 2.0f, 1e-6);
    // Reads the value back by its registered name, which shows that the clone carries the data and
    // not just the component.
    EXPECT_EQ(lf::Registry::Inspect(c)["count"], 7);
}

// A row gives the files to write, the resource path to load, and the file, JSON path and part of
// the message that the error must carry. The expected file can differ from the loaded one when a
// nested prefab is at fault.
struct BadCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;
    std::string file;
    std::string path;
    std::string message;
};

TEST_F(Prefabs, BadContentFailsAtLoadNamingFileAndPath) {
    // The path names the value at fault, not the object around it: a bad reference points at its
    // field, and a missing prefab at the "prefab" key. 4294967296 is 2 to the power of 32, which a
    // 32-bit integer would wrap to 0 if it were cut down instead of refused. An error inside Q is
    // given with Q's file and a path counted from Q's root. Where the fault has no single place,
    // as with broken JSON or a prefab that contains itself, the path is empty.
    const std::vector<BadCase> cases = {
        {"invalid json",
         {{"P.prefab.json", "{\"name\": "}},
         "P",
         "content/P.prefab.json",
         "",
         "invalid JSON"},
        {"unknown component",
         {{"P.prefab.json", R"({"components": [{"type": "Nope"}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/type",
         "unknown component type 'Nope'"},
        {"unknown field",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "bogus": 1}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/bogus",
         "unknown field 'bogus' of TestFields"},
        {"wrong type",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "count": "seven"}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/count",
         "expected an integer"},
        {"out of range",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "count": 4294967296}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/count",
         "out of range"},
        {"bad enum",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "mood": "Sleepy"}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/mood",
         "unknown TestMood member 'Sleepy'"},
        {"dangling reference",
         {{"P.prefab.json",
           R"({"children": [{"name": "A", "components": [{"type": "TestFields", "target": "Missing"}]}]})"}},
         "P",
         "content/P.prefab.json",
         "/children/0/components/0/target",
         "dangling reference 'Missing'"},
        {"reference to a missing component",
         {{"P.prefab.json",
           R"({"children": [{"name": "A"}], "components": [{"type": "TestFields", "peer": "A"}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/peer",
         "has no"},
        {"missing asset",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "note": "Notes/none"}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/note",
         "missing asset 'Notes/none'"},
        {"missing prefab in a field",
         {{"P.prefab.json", R"({"components": [{"type": "TestFields", "other": {"prefab": "Gone"}}]})"}},
         "P",
         "content/P.prefab.json",
         "/components/0/other/prefab",
         "missing prefab 'Gone'"},
        {"missing nested prefab",
         {{"P.prefab.json", R"({"children": [{"prefab": "Gone"}]})"}},
         "P",
         "content/P.prefab.json",
         "/children/0/prefab",
         "missing prefab 'Gone'"},
        {"error inside a nested prefab names that file",
         {{"P.prefab.json", R"({"children": [{"prefab": "Q"}]})"}, {"Q.prefab.json", R"({"layr": 1})"}},
         "P",
         "content/Q.prefab.json",
         "/layr",
         "unknown key 'layr'"},
        {"prefab nesting itself",
         {{"P.prefab.json", R"({"children": [{"prefab": "P"}]})"}},
         "P",
         "content/P.prefab.json",
         "",
         "contains itself"},
        {"override of a missing object",
         {{"P.prefab.json",
           R"({"children": [{"prefab": "Q", "overrides": [{"path": "Nope", "active": false}]}]})"},
          {"Q.prefab.json", R"({"name": "Q"})"}},
         "P",
         "content/P.prefab.json",
         "/children/0/overrides/0/path",
         "no object 'Nope'"},
        {"unknown layer",
         {{"P.prefab.json", R"({"layer": "Ceiling"})"}},
         "P",
         "content/P.prefab.json",
         "/layer",
         "unknown layer"},
        {"rect keys on a plain transform",
         {{"P.prefab.json", R"({"children": [{"name": "A", "transform": {"anchorMin": [0, 0]}}]})"}},
         "P",
         "content/P.prefab.json",
         "/children/0/transform/anchorMin",
         "unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Most cases write a P.prefab.json, so each gets an empty folder, and a prefab such as Q
        // exists only where the row lists it.
        lftest::TempDir d;
        lf::Resources::SetContentRoot(d.path());
        for (auto& [f, text] : c.files) d.Write(f, text);
        try {
            lf::Resources::LoadPrefab(c.load);
            // Reached only when the load did not throw. It records a failure without leaving the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "no error raised";
        } catch (const lf::ContentError& e) {
            // The file is named from "content/" on, whatever folder serves as the root, so the
            // expected text does not depend on the temporary path.
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.jsonPath(), c.path);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.message();
        }
    }
}

// A scene has a list of root objects instead of one root, so a reference path begins with a root's
// name, as in "A/Leaf", and may lead from one root's tree into another.
TEST_F(Prefabs, SceneReferencesStartAtARootObject) {
    dir.Write("Scenes/S.scene.json", R"({"objects": [
        {"name": "A", "children": [{"name": "Leaf"}]},
        {"name": "B", "components": [{"type": "TestFields", "target": "A/Leaf"}]}]})");
    auto scene = lf::Resources::Load<lf::SceneAsset>("Scenes/S");
    ASSERT_TRUE(scene);
    // Loading the asset only reads the file; this step puts its objects into the engine's scene,
    // where the lookups below find them.
    engine.LoadScene(*scene);
    lf::GameObject* b = engine.scene().Find("B");
    ASSERT_NE(b, nullptr);
    // Comparing addresses shows that the reference leads to the object living in the scene, not to
    // another object of the same name.
    EXPECT_EQ(b->GetComponent<Fields>()->target.get(), engine.scene().Find("A/Leaf"));
}

}  // namespace
