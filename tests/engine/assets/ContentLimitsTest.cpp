// Hostile content: nesting too deep for the recursive passes, numbers a float cannot hold,
// values out of their sane range and megabyte strings. Each is an error naming the file and
// the JSON path, with a message of readable length; deep-but-legal files load in linear time.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/Engine.h"
#include "engine/assets/ContentError.h"
#include "engine/assets/JsonLimits.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/Registry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/Harness.h"

namespace {

// Holds a field for each kind of value check: speed and offset for float overflow, turn for a
// quaternion without length, label as a place to hang nested JSON, and weight for a declared
// range.
class Limited : public lf::Component {
public:
    float speed = 0;
    glm::vec3 offset{0};
    glm::quat turn{1, 0, 0, 0};
    std::string label;
    float weight = 1;
};

// Range applies to the field named just before it, so only weight is held to 0 to 10; speed may
// still take 3.4e38. As a namespace-scope constant, this registers the type before the tests run.
const auto kReg = lf::Register<Limited>("TestLimited")
                      .Field("speed", &Limited::speed)
                      .Field("offset", &Limited::offset)
                      .Field("turn", &Limited::turn)
                      .Field("label", &Limited::label)
                      .Field("weight", &Limited::weight)
                      .Range(0, 10);

// Reserving the full size up front avoids regrowing the buffer for inputs of 100,000 repeats. A
// count of 0 gives an empty string, which Chain(1) relies on.
std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    out.reserve(s.size() * n);
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// A prefab whose objects nest `depth` deep through "children", each with a component.
std::string Chain(int depth) {
    // Each link opens two JSON levels, the object and its children array, and the leaf closes the
    // chain. Chain(3) is two links around one leaf, and depth must be at least 1. The components
    // come before the children in the text, so a scan from the front meets them first.
    std::string open = R"({"name": "N", "components": [{"type": "TestLimited", "speed": 1}], "children": [)";
    return Repeat(open, size_t(depth - 1)) + R"({"name": "Leaf"})" + Repeat("]}", size_t(depth - 1));
}

// `width` chains of `depth` objects side by side under one root.
std::string Forest(int width, int depth) {
    // The root adds a level of its own: Forest(1, 14) is 15 objects deep, and its leaf sits at
    // "/children/0" repeated 14 times when there is one chain.
    std::string kids;
    for (int i = 0; i < width; ++i) {
        if (i) kids += ',';
        kids += Chain(depth);
    }
    return R"({"name": "Root", "children": [)" + kids + "]}";
}

std::string JsonPathOfChain(int objects) {
    // The count is the number of steps below the root, not the number of objects on the way: 0
    // gives the empty path of the root, and 32 gives the path of the 33rd object.
    return Repeat("/children/0", size_t(objects));
}

class ContentLimits : public ::testing::Test {
protected:
    // The content root and the cache are shared by the whole process, so each test points the root
    // at its own folder and drops what earlier tests loaded.
    void SetUp() override {
        lf::Resources::SetContentRoot(dir.path());
        lf::Resources::ClearCache();
    }
    // Puts back the root that tests outside this fixture expect, before the temporary folder goes
    // away.
    void TearDown() override { lf::Resources::SetContentRoot(lftest::ContentDir()); }
    // The error loading `path`, or "" when it loads.
    std::optional<lf::ContentError> LoadError(const std::string& path) {
        try {
            // The cases reuse the resource path "P" for different files, so a cached prefab must
            // not answer in place of the file just written.
            lf::Resources::ClearCache();
            lf::Resources::LoadPrefab(path);
        } catch (const lf::ContentError& e) {
            // Returned as a copy, because the caught exception ends with this handler.
            return e;
        }
        // An empty optional is the sign that the file loaded.
        return std::nullopt;
    }
    // Declared before the engine, so it is destroyed after it: the folder outlasts the engine that
    // loads from it.
    lftest::TempDir dir;
    lf::Engine engine;
};

// Checks the scan that runs on raw text. It must report the first opening bracket beyond the
// limit, by JSON path and by position, without needing the text to be valid JSON.
TEST(JsonDepth, FindsTheFirstContainerTooDeepOutsideStrings) {
    struct Case {
        const char* name;
        std::string text;
        int max;
        std::optional<std::string> path;
        // Line and column count from 1. They keep their zeros in the cases without a fault, where
        // they are not compared.
        size_t line = 0, column = 0;
    };
    // A container counts as a level even when empty, so with a limit of 3 the text "[[[]]]" passes
    // and the fourth bracket of "[[[[]]]]" fails at column 4. That bracket is named by its three
    // parent steps, "/0/0/0". The 100,000 deep text must likewise be reported at bracket
    // kMaxJsonDepth + 1.
    const std::vector<Case> cases = {
        {"flat", R"({"a": [1, 2, {"b": 3}]})", 3, std::nullopt},
        {"exactly at the limit", "[[[]]]", 3, std::nullopt},
        {"one over", "[[[[]]]]", 3, "/0/0/0", 1, 4},
        {"indices count elements", "[1, [2, 3, [4, [5]]]]", 3, "/1/2/1", 1, 16},
        {"keys name the path", "{\"a\": {\"x/y\": 1, \"b\": {\"c\": []}}}", 3, "/a/b/c", 1, 29},
        {"brackets in strings do not count", R"(["[[[[", "\"{{{{", {"k": "]]]]"}])", 2, std::nullopt},
        {"lines and columns", "{\n  \"a\": [\n    [1]\n  ]\n}", 2, "/a/0", 3, 5},
        {"a hundred thousand deep", Repeat("[", 100000) + Repeat("]", 100000), lf::kMaxJsonDepth,
         Repeat("/0", size_t(lf::kMaxJsonDepth)), 1, size_t(lf::kMaxJsonDepth) + 1},
        {"unterminated text is scanned, not parsed", "[[[\"abc", 3, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fault = lf::FindTooDeep(c.text, c.max);
        ASSERT_EQ(fault.has_value(), c.path.has_value());
        // Without a fault there is nothing further to compare, and reading through the empty
        // optional would be undefined.
        if (!fault) continue;
        EXPECT_EQ(fault->path, *c.path);
        EXPECT_EQ(fault->line, c.line);
        EXPECT_EQ(fault->column, c.column);
    }
}

TEST(JsonDepth, QuotedValuesAreCutOnACharacterBoundary) {
    EXPECT_EQ(lf::QuoteForMessage("short"), "'short'");
    // 1 << 20 is 1048576. The message gives the byte count of the whole value, not of the four
    // characters kept.
    const std::string huge(1 << 20, 'x');
    EXPECT_EQ(lf::QuoteForMessage(huge, 4), "'xxxx…' (1048576 bytes)");
    // "é" is two bytes: a cut in its middle backs up before it.
    EXPECT_EQ(lf::QuoteForMessage("abé", 3), "'ab…' (4 bytes)");
}

TEST_F(ContentLimits, HostileFilesFailNamingFileAndPathInAShortMessage) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string file, path, message;
    };
    // Wraps the fields in a single component, so the expected error paths of these cases start at
    // "/components/0".
    auto field = [](const std::string& body) {
        return R"({"components": [{"type": "TestLimited", )" + body + "}]}";
    };
    auto rigid = [](const std::string& body) {
        return R"({"components": [{"type": "Rigidbody", )" + body + "}]}";
    };
    const std::string megabyte(1 << 20, 'z');
    // The expected paths follow from the levels. A label's first bracket is level 4, after the
    // root object, the components array and the component, so level 101 is its 98th bracket, with
    // 97 steps of "/0". In the 15,000 chain, the object 49 steps down is level 99 and its
    // components array level 100, so its first component is one too deep. Chain(33) stays within
    // the JSON limit and trips the object limit instead. The instance case puts 20 objects under
    // 14, which makes 34 against a limit of 32.
    const std::vector<Case> cases = {
        {"a value nested 100,000 deep",
         {{"P.prefab.json", field(R"("label": )" + Repeat("[", 100000) + Repeat("]", 100000))}},
         "content/P.prefab.json",
         "/components/0/label" + Repeat("/0", lf::kMaxJsonDepth - 3),
         "nested deeper than 100 levels"},
        {"children nested 15,000 deep",
         {{"P.prefab.json", Chain(15000)}},
         "content/P.prefab.json",
         JsonPathOfChain(lf::kMaxJsonDepth / 2 - 1) + "/components/0",
         "nested deeper than 100 levels"},
        {"children one object too deep",
         {{"P.prefab.json", Chain(lf::kMaxObjectDepth + 1)}},
         "content/P.prefab.json",
         JsonPathOfChain(lf::kMaxObjectDepth),
         "objects nest deeper than 32 levels"},
        {"nested prefab instances too deep together",
         {{"Inner.prefab.json", Chain(20)},
          {"P.prefab.json",
           Forest(1, 14).replace(Forest(1, 14).find("{\"name\": \"Leaf\"}"), 16, R"({"prefab": "Inner"})")}},
         "content/P.prefab.json",
         JsonPathOfChain(14) + "/prefab",
         "prefab 20 objects deep"},
        {"a number too large for a double",
         {{"P.prefab.json", "{\n  \"components\": [{\"type\": \"TestLimited\",\n  \"speed\": 1e400}]}"}},
         "content/P.prefab.json",
         "",
         "invalid JSON at line 3, column 12: number overflow parsing '1e400'"},
        {"a syntax error",
         {{"P.prefab.json", "{\"name\": \"A\",\n \"tag\" \"B\"}"}},
         "content/P.prefab.json",
         "",
         "invalid JSON at line 2"},
        {"a float field beyond a float",
         {{"P.prefab.json", field(R"("speed": 1e39)")}},
         "content/P.prefab.json",
         "/components/0/speed",
         "out of the range of a float"},
        {"a vector element beyond a float",
         {{"P.prefab.json", field(R"("offset": [0, -3e38, 1e39])")}},
         "content/P.prefab.json",
         "/components/0/offset/2",
         "out of the range of a float"},
        {"a zero quaternion field",
         {{"P.prefab.json", field(R"("turn": [0, 0, 0, 0])")}},
         "content/P.prefab.json",
         "/components/0/turn",
         "quaternion of length 0"},
        {"a field outside its declared range",
         {{"P.prefab.json", field(R"("weight": -1)")}},
         "content/P.prefab.json",
         "/components/0/weight",
         "-1 is out of range: expected 0 to 10"},
        {"a negative mass",
         {{"P.prefab.json", rigid(R"("mass": -5)")}},
         "content/P.prefab.json",
         "/components/0/mass",
         "out of range"},
        {"a zero mass",
         {{"P.prefab.json", rigid(R"("mass": 0)")}},
         "content/P.prefab.json",
         "/components/0/mass",
         "out of range"},
        {"a negative collider size",
         {{"P.prefab.json", R"({"components": [{"type": "BoxCollider", "size": [1, -1, 1]}]})"}},
         "content/P.prefab.json",
         "/components/0/size/1",
         "-1 is out of range: expected 0 to 100000"},
        {"a position of 1e39",
         {{"P.prefab.json", R"({"transform": {"position": [0, 1e39, 0]}})"}},
         "content/P.prefab.json",
         "/transform/position/1",
         "out of range: expected -100000 to 100000"},
        {"a position past the sane range",
         {{"P.prefab.json", R"({"transform": {"position": [2e5, 0, 0]}})"}},
         "content/P.prefab.json",
         "/transform/position/0",
         "out of range"},
        {"a huge scale",
         {{"P.prefab.json", R"({"transform": {"scale": 1e5}})"}},
         "content/P.prefab.json",
         "/transform/scale",
         "out of range: expected -10000 to 10000"},
        {"a zero quaternion rotation",
         {{"P.prefab.json", R"({"transform": {"rotation": {"quat": [0, 0, 0, 0]}}})"}},
         "content/P.prefab.json",
         "/transform/rotation/quat",
         "quaternion of length 0"},
        {"a rect size past the sane range",
         {{"P.prefab.json", R"({"rect": {"sizeDelta": [100, 1e7]}})"}},
         "content/P.prefab.json",
         "/rect/sizeDelta/1",
         "out of range"},
        {"a megabyte component type",
         {{"P.prefab.json", R"({"components": [{"type": ")" + megabyte + R"("}]})"}},
         "content/P.prefab.json",
         "/components/0/type",
         "(1048576 bytes)"},
        {"a megabyte unknown key",
         {{"P.prefab.json", "{\"" + megabyte + "\": 1}"}},
         "content/P.prefab.json",
         "/" + megabyte,
         "(1048576 bytes)"},
        {"a megabyte string with a control character",
         {{"P.prefab.json", "{\"name\": \"" + megabyte + "\x01\"}"}},
         "content/P.prefab.json",
         "",
         "bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case keeps files of an earlier one, such as Inner, from being
        // found. It takes the place of the fixture's folder as content root.
        lftest::TempDir d;
        lf::Resources::SetContentRoot(d.path());
        for (auto& [f, text] : c.files) d.Write(f, text);
        auto error = LoadError("P");
        ASSERT_TRUE(error) << "no error raised";
        EXPECT_EQ(error->file(), c.file);
        // The path is kept in full, even for the megabyte key, while the size check on what()
        // below demands that the text shown to people is shortened.
        EXPECT_EQ(error->jsonPath(), c.path);
        // Matched as a part of the message, so the wording around it may change without breaking
        // the table.
        EXPECT_NE(error->message().find(c.message), std::string::npos) << error->message();
        EXPECT_LT(std::string(error->what()).size(), 1500u) << "the message repeats the file";
        // The file on disk stays as it was written.
        for (auto& [f, text] : c.files) EXPECT_EQ(lftest::ReadFile(d.path() / f), text);
    }
}

TEST_F(ContentLimits, FilesAtTheLimitsLoadWithTheirValues) {
    // The largest depth that is still legal; one object more is an error in the table above.
    dir.Write("Deep.prefab.json", Chain(lf::kMaxObjectDepth));
    dir.Write("Inner.prefab.json", Chain(16));
    // The 16 characters replaced are exactly the leaf object, which is the 17th object of this
    // tree. Inner brings 16 levels of its own in its place, so 16 + 16 reaches the limit of 32
    // without passing it. The offset is found in a second, identical copy of the text.
    dir.Write("Outer.prefab.json", Forest(1, 16).replace(Forest(1, 16).find("{\"name\": \"Leaf\"}"), 16,
                                                         R"({"prefab": "Inner"})"));
    // Both ends of a range are legal, as with 100000 for a position and 10 for weight. Quaternions
    // are written x, y, z, w and need not have length 1, as long as they are not zero.
    dir.Write("Edges.prefab.json", R"({"transform": {"position": [-100000, 100000, 3.5], "scale": -10000,
                                        "rotation": {"quat": [0, 0, 0, 2]}},
                                        "components": [{"type": "TestLimited", "speed": 3.4e38, "weight": 10,
                                                        "turn": [0, 0, 0, 0.5]}]})");
    for (const char* path : {"Deep", "Outer"}) {
        SCOPED_TRACE(path);
        lf::GameObject* root = lf::Resources::LoadPrefab(path);
        ASSERT_NE(root, nullptr);
        int depth = 0;
        // Follows the first child down from the root, which visits the whole tree because these
        // prefabs have one chain only.
        for (lf::Transform* t = &root->transform(); t; t = t->childCount() ? t->GetChild(0) : nullptr)
            ++depth;
        EXPECT_EQ(depth, lf::kMaxObjectDepth);
    }
    lf::GameObject* edges = lf::Resources::LoadPrefab("Edges");
    ASSERT_NE(edges, nullptr);
    EXPECT_EQ(edges->transform().localPosition(), glm::vec3(-100000, 100000, 3.5f));
    // A single number for scale applies to all three axes.
    EXPECT_EQ(edges->transform().localScale(), glm::vec3(-10000));
    // The file's [0, 0, 0, 2] is normalized to w = 1; glm's constructor takes w first, so the
    // identity reads 1, 0, 0, 0 here.
    EXPECT_EQ(edges->transform().localRotation(), glm::quat(1, 0, 0, 0));
    auto* c = edges->GetComponent<Limited>();
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->speed, 3.4e38f);
    EXPECT_EQ(c->weight, 10.0f);
    EXPECT_EQ(c->turn, glm::quat(1, 0, 0, 0));
}

TEST_F(ContentLimits, LoadTimeGrowsLinearlyWithTheSizeOfDeepFiles) {
    // Chains at the deepest legal nesting, four times as many in the larger file: a pass that
    // walks the path or the ancestors for every object would grow with depth times size.
    auto seconds = [&](const std::string& text) {
        // Both sizes go through the same file name, so the larger text overwrites the smaller one.
        dir.Write("Big.prefab.json", text);
        double best = 1e9;
        for (int run = 0; run < 7; ++run) {  // the best of several: the machine is shared
            // Without this, the runs after the first could be answered from the cache and the best
            // time would not measure loading.
            lf::Resources::ClearCache();
            auto start = std::chrono::steady_clock::now();
            EXPECT_NE(lf::Resources::LoadPrefab("Big"), nullptr);
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    };
    // Sizes that take milliseconds, so that scheduling noise stays small against them.
    const double small = seconds(Forest(48, lf::kMaxObjectDepth - 1));
    // The forest's root plus chains of 31 reaches the limit of 32 exactly. The sizes are 48 * 31 +
    // 1 = 1489 objects and 192 * 31 + 1 = 5953, about four times as many.
    const double large = seconds(Forest(192, lf::kMaxObjectDepth - 1));
    // Linear work gives a ratio near 4 and quadratic work near 16, so a bound of 8 tells them
    // apart and leaves room for noise.
    EXPECT_LT(large / small, 8.0) << small << " s against " << large << " s";
}

}  // namespace
