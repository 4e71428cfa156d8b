// Settings and native texts nested too deep for the JSON library's recursive passes are refused
// before parsing: sdk.json is logged with its path and the defaults are used, native texts come
// back as unreadable, JSON files of the SDK module throw naming the file. Deep-but-legal texts
// read as before.
#include <gtest/gtest.h>

#include "engine/assets/JsonLimits.h"
#include "engine/core/Log.h"
#include "game/sdk/JsonUtil.h"
#include "game/sdk/OnlineParameters.h"
#include "game/sdk/SdkJson.h"
#include "sdk-desktop/SdkSettings.h"
#include "tests/support/Harness.h"

namespace {

std::string Repeat(const std::string& s, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += s;
    return out;
}

// An object whose "onlineParameters" holds objects nested `depth` deep under key "k".
std::string Settings(size_t depth) {
    return R"({"loadDelay": 1, "onlineParameters": )" + Repeat(R"({"k": )", depth) + "1" +
           Repeat("}", depth) + "}";
}

TEST(SdkJsonDepth, DeepTextsAreRefusedWithTheirPathAndLegalOnesRead) {
    struct Case {
        const char* name;
        std::string text;
        bool reads;
        std::string error;  // part of the error when it does not read
    };
    const size_t limit = size_t(lf::kMaxJsonDepth);
    const std::vector<Case> cases = {
        {"100,000 nested arrays", Repeat("[", 100000) + Repeat("]", 100000), false,
         "nested deeper than 100 levels"},
        {"100,000 nested objects in a value", Settings(100000), false,
         "at /onlineParameters" + Repeat("/k", limit - 1) + " (line 1"},
        {"unbalanced deep text", Repeat("{\"a\":[", 60000), false, "nested deeper than 100 levels"},
        {"at the limit", Settings(limit - 1), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto j = SdkJson::Parse(c.text, error);
        EXPECT_EQ(j.has_value(), c.reads) << error;
        if (!c.reads) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 400);
        }
        EXPECT_LT(error.size(), 1000u);
        // The online-parameter reader takes the same texts from the native side.
        EXPECT_EQ(OnlineParameters::Parse(c.text).has_value(), c.reads);
        if (j) {
            EXPECT_EQ(nlohmann::json::parse(j->dump()), *j);
        }
    }
}

TEST(SdkJsonDepth, ADeepSdkJsonIsLoggedAndDefaultedAndKeptAsItWas) {
    struct Case {
        const char* name;
        std::string text;
        bool used;  // its values are taken
    };
    const std::vector<Case> cases = {
        {"a value nested 100,000 deep", Settings(100000), false},
        {"an array nested 100,000 deep", R"({"scenes": )" + Repeat("[", 100000) + Repeat("]", 100000) + "}",
         false},
        {"deep but legal", Settings(size_t(lf::kMaxJsonDepth) - 1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::TempDir dir;
        const auto file = dir.Write("sdk.json", c.text);
        lf::Log::Capture log;
        sdk::SdkSettings s = sdk::SdkSettings::Load(file);
        EXPECT_EQ(s.loadDelay, c.used ? 1.0 : 2.0);
        if (c.used) {
            EXPECT_EQ(nlohmann::json::parse(s.onlineParameters),
                      nlohmann::json::parse(c.text)["onlineParameters"]);
            EXPECT_EQ(log.CountLevel(lf::Log::Level::Error), 0);
        } else {
            EXPECT_EQ(
                log.CountContaining(file.string() + ": not valid JSON (nested deeper than 100 levels at /"),
                1);
            EXPECT_EQ(s.onlineParameters, sdk::SdkSettings{}.onlineParameters);
        }
        EXPECT_EQ(lftest::ReadFile(file), c.text) << "the file is only read";
    }
}

TEST(SdkJsonDepth, JsonFilesOfTheSdkModuleNameTheFileWhenTooDeep) {
    lftest::TempDir dir;
    dir.Write("deep.json", Repeat("[", 100000) + Repeat("]", 100000));
    dir.Write("fine.json", Repeat("[", 50) + "7" + Repeat("]", 50));
    const std::string deep = (dir.path() / "deep").string();
    try {
        JsonUtil::ReadData<nlohmann::json>(deep);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind(deep + ".json: nested deeper than 100 levels", 0), 0u)
            << e.what();
    }
    auto fine = JsonUtil::ReadData<nlohmann::json>((dir.path() / "fine").string());
    ASSERT_TRUE(fine);
    const nlohmann::json* v = &*fine;
    for (int i = 0; i < 50; ++i) v = &(*v)[0];
    EXPECT_EQ(*v, 7);
}

}  // namespace
