// The bot that plays the whole game through pointer input: it wins every shipped level from a
// fresh data folder on every seed, the same seed plays the same game, its report has the
// documented shape and rejects bad files by path, its search moves on from what failed, and the
// levels table is made from reports and spliced between its markers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/gameplay/LevelBounds.h"
#include "game/gameplay/LevelRoot.h"
#include "game/manager/GameManager.h"
#include "game/manager/StorageManager.h"
#include "game/tool/Bot.h"
#include "game/tool/BotPlanner.h"
#include "game/tool/BotReport.h"
#include "game/tool/BotSight.h"
#include "game/tool/BotTable.h"
#include "tests/support/Harness.h"

namespace {

/// One headless run of `limbfall --bot --bot-levels N --seed S` on a fresh data folder, stepped
/// on the virtual clock.
class BotRun {
public:
    BotRun(uint64_t seed, int levels) {
        lftest::ResetStatics();
        lf::Log::SetConsole(false);
        lf::AppOptions o;
        o.headless = true;
        o.seed = seed;
        o.dataDir = data_.path().string();
        o.contentDir = lftest::ContentDir();
        o.bot = true;
        o.botLevels = levels;
        o.botReport = (data_.path() / "bot.json").string();
        app_ = std::make_unique<lf::Application>(o);
        app_->Boot();
    }
    ~BotRun() {
        app_.reset();
        lf::Log::SetConsole(true);
    }
    Bot& bot() { return *app_->engine().FindModule<Bot>(); }
    /// Steps until the bot has won its levels (it then asks the engine to quit) or `seconds` pass.
    bool Play(double seconds) {
        for (int i = 0; i < int(seconds * 60.0); ++i) {
            app_->StepHeadless();
            if (app_->engine().quitRequested()) return bot().finished();
        }
        return false;
    }
    std::string ReportFile() const { return lftest::ReadFile(data_.path() / "bot.json"); }
    /// The level-end buttons pressed, in order ("normal" or "boost"), from the analytics log.
    std::vector<std::string> EndButtons() const {
        std::vector<std::string> out;
        std::istringstream in(lftest::ReadFile(data_.path() / "analytics.jsonl"));
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j["event"] == "completeDialogClick") out.push_back(j["params"]["button"]);
        }
        return out;
    }
    lf::Application& app() { return *app_; }
    const lf::Log::Capture& log() const { return log_; }

private:
    lftest::TempDir data_;
    lf::Log::Capture log_;
    std::unique_ptr<lf::Application> app_;
};

/// The number of levels the start scene's level container holds.
int ShippedLevels() {
    lftest::GameHarness h;
    return int(LevelRoot::I->levelPrefabList.size());
}

TEST(Bot, WinsEveryShippedLevelFromAFreshDataFolderOnEverySeed) {
    const int count = ShippedLevels();
    ASSERT_GE(count, 3);
    std::map<int, int> hazardKills;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        BotRun run(seed, count);
        ASSERT_NE(run.app().engine().FindModule<Bot>(), nullptr) << "--bot did not start the bot";
        // Every level in at most 60 s, with the level-end views and ads between them.
        ASSERT_TRUE(run.Play(count * 60.0 + 60.0)) << run.ReportFile();
        const BotReport& r = run.bot().report();
        ASSERT_EQ(r.levels.size(), size_t(count)) << run.ReportFile();  // no timeouts
        for (int i = 0; i < count; ++i) {
            const BotReport::Row& row = r.levels[size_t(i)];
            SCOPED_TRACE(row.level);
            EXPECT_EQ(row.level, i + 1);
            EXPECT_EQ(row.result, "won");
            EXPECT_GE(row.attempts, 1);
            EXPECT_GT(row.seconds, 1.0);  // nothing counts in a level's first second
            EXPECT_LE(row.seconds, 60.0);
            EXPECT_TRUE(row.killCause == "hazard" || row.killCause == "floor") << row.killCause;
            EXPECT_EQ(row.escapes, 0);
            hazardKills[row.level] += row.killCause == "hazard";
        }
        // The game agrees: every level completed, the next is stored, and the report on disk is
        // the bot's own.
        EXPECT_EQ(GameManager::I->lv(), count + 1);
        EXPECT_EQ(run.ReportFile(), r.ToJson().dump(2) + "\n");
        EXPECT_EQ(run.log().CountContaining("Bot: level"), count);
        // Normal and boost in turn (the last level-end view is where the run stops); level k's
        // view pays (k + 1) x 25 gold, times the wheel (x2 at least) for a boost.
        std::vector<std::string> buttons;
        int least = 0;
        for (int k = 1; k < count; ++k) {
            const bool boost = k % 2 == 0;
            buttons.push_back(boost ? "boost" : "normal");
            least += (k + 1) * 25 * (boost ? 2 : 1);
        }
        EXPECT_EQ(run.EndButtons(), buttons);
        EXPECT_GE(StorageManager::Instance().GetOwnGold(), least);
    }
    // Every level has a hazard, and the bot goes for it.
    for (int level = 1; level <= count; ++level) EXPECT_GE(hazardKills[level], 1) << "level " << level;
}

TEST(Bot, TheSameSeedPlaysTheSameGame) {
    std::string first, again, other;
    {
        BotRun run(7, 2);
        ASSERT_TRUE(run.Play(200.0));
        first = run.ReportFile();
    }
    {
        BotRun run(7, 2);
        ASSERT_TRUE(run.Play(200.0));
        again = run.ReportFile();
    }
    EXPECT_EQ(first, again);
    EXPECT_NE(first.find("\"seed\": 7"), std::string::npos) << first;
}

TEST(Bot, CountsACharacterOutsideTheLevelsBoundsOnceAsAnEscape) {
    BotRun run(3, 1);
    LevelBounds* bounds = nullptr;
    // The level's bounds moved far from the character as soon as the level is there: the level's
    // safety net restarts it, and the fresh instance has its own bounds again.
    for (int i = 0; i < 600 && !bounds; ++i) {
        run.app().StepHeadless();
        BotSight sight;
        if (!sight.Look() || sight.characters().empty()) continue;
        bounds = sight.level()->GetComponent<LevelBounds>();
        if (!bounds) bounds = &sight.level()->AddComponent<LevelBounds>();
        bounds->center = glm::vec3(0.0f, 50.0f, 0.0f);
        bounds->size = glm::vec3(1.0f);
    }
    ASSERT_NE(bounds, nullptr);
    ASSERT_TRUE(run.Play(90.0)) << run.ReportFile();
    ASSERT_EQ(run.bot().report().levels.size(), 1u);
    EXPECT_EQ(run.bot().report().levels[0].escapes, 1);
    EXPECT_EQ(run.log().CountContaining("Bot: a character left the level's bounds"), 1);
}

TEST(Bot, WithoutTheOptionNoBotPlays) {
    lftest::GameHarness h;
    h.StepSeconds(8.0);
    EXPECT_EQ(h.engine().FindModule<Bot>(), nullptr);
    EXPECT_EQ(GameManager::I->lv(), 1);
    EXPECT_FALSE(h.log().CountContaining("Bot:"));
}

TEST(Bot, OptionsParseAndBadValuesExitWithStatusTwo) {
    auto parse = [](std::vector<std::string> args, lf::AppOptions& o) {
        args.insert(args.begin(), "limbfall");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return lf::Application::Parse(int(argv.size()), argv.data(), o);
    };
    lf::AppOptions o;
    EXPECT_EQ(parse({"--bot", "--bot-report", "r.json", "--bot-levels", "2", "--bot-timeout", "30"}, o),
              std::nullopt);
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.botReport, "r.json");
    EXPECT_EQ(o.botLevels, 2);
    EXPECT_DOUBLE_EQ(o.botTimeout, 30.0);
    lf::AppOptions d;
    EXPECT_EQ(parse({}, d), std::nullopt);
    EXPECT_FALSE(d.bot);
    EXPECT_EQ(d.botLevels, 0);
    EXPECT_DOUBLE_EQ(d.botTimeout, 60.0);
    for (std::vector<std::string> bad : {std::vector<std::string>{"--bot-levels", "0"},
                                         {"--bot-levels", "x"},
                                         {"--bot-timeout", "-1"},
                                         {"--bot-report"}}) {
        lf::AppOptions b;
        testing::internal::CaptureStderr();
        EXPECT_EQ(parse(bad, b), 2) << bad[0];
        testing::internal::GetCapturedStderr();
    }
}

TEST(BotReport, WritesTheDocumentedShapeAndReadsItBack) {
    BotReport r;
    r.seed = 3;
    r.levels.push_back({1, "won", 2, 7.345, "hazard", 0});
    r.levels.push_back({2, "timeout", 9, 60.02, "", 1});
    r.levels.push_back({2, "won", 1, 3.1, "floor", 0});
    const nlohmann::json j = nlohmann::json::parse(r.ToJson().dump());
    EXPECT_EQ(j, nlohmann::json::parse(R"({"seed": 3, "levelsWon": 2, "levels": [
        {"level": 1, "result": "won", "attempts": 2, "seconds": 7.35, "killCause": "hazard", "escapes": 0},
        {"level": 2, "result": "timeout", "attempts": 9, "seconds": 60.02, "killCause": null, "escapes": 1},
        {"level": 2, "result": "won", "attempts": 1, "seconds": 3.1, "killCause": "floor", "escapes": 0}]})"));
    // The keys come in the documented order.
    EXPECT_EQ(r.ToJson().dump().substr(0, 39), R"({"seed":3,"levelsWon":2,"levels":[{"lev)");
    const BotReport back = BotReport::FromJson(j, "r.json");
    EXPECT_EQ(back.ToJson(), r.ToJson());
}

TEST(BotReport, BadReportsNameTheFileAndPath) {
    const std::string good =
        R"({"level": 1, "result": "won", "attempts": 1, "seconds": 3, "killCause": "hazard", "escapes": 0})";
    struct Case {
        std::string json;
        std::string path;
    } cases[] = {
        {R"([])", "r.json: : expected an object"},
        {R"({"levels": []})", "r.json: /seed: missing"},
        {R"({"seed": -1, "levels": []})", "r.json: /seed:"},
        {R"({"seed": 1, "levels": {}})", "r.json: /levels: expected an array"},
        {R"({"seed": 1, "levels": [)" + good + R"(, {"result": "won"}]})",
         "r.json: /levels/1/level: missing"},
        {R"({"seed": 1, "levels": [{"level": 1, "result": "lost", "attempts": 1, "seconds": 3, "killCause": null, "escapes": 0}]})",
         "r.json: /levels/0/result:"},
        {R"({"seed": 1, "levels": [{"level": 1, "result": "won", "attempts": 1, "seconds": 3, "killCause": null, "escapes": 0}]})",
         "r.json: /levels/0/killCause: a won level needs a kill cause"},
        {R"({"seed": 1, "levels": [{"level": 1, "result": "won", "attempts": 1, "seconds": 3, "killCause": "wall", "escapes": 0}]})",
         "r.json: /levels/0/killCause:"},
        {R"({"seed": 1, "levels": [{"level": 1, "result": "won", "attempts": -2, "seconds": 3, "killCause": "floor", "escapes": 0}]})",
         "r.json: /levels/0/attempts:"},
        {R"({"seed": 1, "levels": [{"level": 1, "result": "won", "attempts": 1, "seconds": 3, "killCause": "floor", "escapes": 0.5}]})",
         "r.json: /levels/0/escapes:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            BotReport::FromJson(nlohmann::json::parse(c.json), "r.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
        }
    }
}

TEST(BotPlanner, SeesEachLevelsHazardsAndMovesOnFromWhatFailed) {
    struct Case {
        int level;
        BotSight::Hazard::Kind kind;
        const char* name;
    } cases[] = {
        {1, BotSight::Hazard::Kind::Blade, "Knife2"},
        {2, BotSight::Hazard::Kind::Socket, "Socket"},
        {3, BotSight::Hazard::Kind::Wind, "FanWind"},
        {3, BotSight::Hazard::Kind::Blade, "Spike1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lftest::GameHarness::Options o;
        o.scene = "LevelTest";
        o.level = c.level;
        lftest::GameHarness h(o);
        h.StepSeconds(1.0);
        BotSight sight;
        ASSERT_TRUE(sight.Look());
        ASSERT_EQ(sight.characters().size(), 1u);
        EXPECT_TRUE(sight.characters()[0].alive);
        EXPECT_GE(sight.characters()[0].parts.size(), 5u);
        bool seen = false;
        for (const auto& hz : sight.hazards()) {
            seen = seen || (hz.name == c.name && hz.kind == c.kind);
            EXPECT_NE(hz.name.rfind("Wall", 0), 0u) << "a wall is no hazard";
            EXPECT_NE(hz.name, "HandKnife") << "a knife carried by the character is not aimed at";
        }
        EXPECT_TRUE(seen);

        // Every candidate is tried once before any is tried again; all of them reach a hazard
        // or the floor, and the first ones go for a hazard.
        const auto all = BotPlanner::Candidates(sight, 0);
        ASSERT_GT(all.size(), 6u);
        EXPECT_GE(all.front().hazard, 0);
        BotPlanner planner(5);
        std::set<std::string> keys;
        for (size_t i = 0; i < all.size(); ++i) {
            BotMove m;
            ASSERT_TRUE(planner.Next(sight, m));
            EXPECT_TRUE(keys.insert(m.key).second) << m.key << " tried twice";
            planner.Failed(m);
        }
        EXPECT_EQ(keys.size(), all.size());
        bool floor = false;
        for (const auto& m : all) floor = floor || m.hazard < 0;
        EXPECT_TRUE(floor);
        BotMove again;
        ASSERT_TRUE(planner.Next(sight, again));  // everything failed: the search starts over
        EXPECT_EQ(again.key, all.front().key);
    }
}

TEST(BotTable, SumsTheRunsPerLevelAndReplacesOnlyItsSection) {
    BotReport a, b;
    a.seed = 1;
    a.levels = {
        {1, "won", 1, 3.0, "hazard", 0}, {2, "timeout", 10, 60.0, "", 1}, {2, "won", 2, 5.0, "floor", 0}};
    b.seed = 2;
    b.levels = {{1, "won", 3, 9.0, "hazard", 0}, {2, "won", 1, 4.0, "hazard", 0}};
    const std::string section = BotTable::Section({a, b});
    EXPECT_NE(section.find("| 1 | 2 of 2 | 2.0 (1.0–3.0) | 6.00 (3.00–9.00) | hazard 2 | 0 |"),
              std::string::npos)
        << section;
    // Seed 1 needed a timeout and a restart for level 2: 12 attempts in 65 s.
    EXPECT_NE(section.find("| 2 | 2 of 2 | 6.5 (1.0–12.0) | 34.50 (4.00–65.00) | hazard 1, floor 1 | 1 |"),
              std::string::npos)
        << section;
    EXPECT_EQ(section.rfind(BotTable::kBegin, 0), 0u);

    const std::string prose = "# Levels\n\nWords.\n\n" + std::string(BotTable::kBegin) + "\nold\n" +
                              BotTable::kEnd + "\n\n## After\n";
    const std::string spliced = BotTable::Splice(prose, section);
    EXPECT_EQ(spliced, "# Levels\n\nWords.\n\n" + section + "\n## After\n");
    EXPECT_EQ(BotTable::Splice(spliced, section), spliced);
    EXPECT_EQ(BotTable::Splice("", section), section);
    EXPECT_EQ(BotTable::Splice("# Levels\n", section), "# Levels\n\n" + section);
    EXPECT_THROW(BotTable::Splice(std::string(BotTable::kEnd) + BotTable::kBegin, section),
                 std::runtime_error);
    EXPECT_THROW(BotTable::Splice(std::string("x ") + BotTable::kBegin, section), std::runtime_error);
}

}  // namespace
