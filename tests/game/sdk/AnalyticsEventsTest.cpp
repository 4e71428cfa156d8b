// The event catalogue: every payload byte for byte, the escaping of inserted names, the level
// duration and the online flag the level events carry.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "game/sdk/AdEvents.h"
#include "game/sdk/OnlineParameters.h"

namespace {

TEST(AnalyticsEvents, EveryPayloadMatchesTheCatalogueByteForByte) {
    // Each row defers its builder call in a function, so builders with different parameters fit
    // one table. The payload is compared as raw text, which makes key order and spacing part of
    // the contract: level comes first, unlike the sorted order a default nlohmann::json dump would
    // give.
    struct Row {
        std::string_view event;
        std::function<std::string()> build;
        const char* payload;
    };
    // The last rows fix the edges: non-ASCII names stay as plain UTF-8, and a level of -1 or an
    // empty model is written out as given. The storeClose row spells its event as a literal
    // because that name comes from a function, checked below.
    const Row rows[] = {
        {AdEvent::startLevel, [] { return AdEvents::StartLevel(7, false); },
         R"({"level":7,"enable_complete_dialog":false})"},
        {AdEvent::startLevel, [] { return AdEvents::StartLevel(12, true); },
         R"({"level":12,"enable_complete_dialog":true})"},
        {AdEvent::refreshLevel, [] { return AdEvents::RefreshLevel(3); }, R"({"level":3})"},
        {AdEvent::completeLevel, [] { return AdEvents::CompleteLevel(7, 42, false); },
         R"({"level":7,"duration":42,"enable_complete_dialog":false})"},
        {AdEvent::completeLevel, [] { return AdEvents::CompleteLevel(1, 0, true); },
         R"({"level":1,"duration":0,"enable_complete_dialog":true})"},
        {AdEvent::completeDialogShow, [] { return AdEvents::CompleteDialogShow(7); }, R"({"level":7})"},
        {AdEvent::boostAdReady, [] { return AdEvents::BoostAdReady(7); }, R"({"level":7})"},
        {AdEvent::completeDialogClick, [] { return AdEvents::CompleteDialogClickNormal(7); },
         R"({"level":7,"button":"normal"})"},
        {AdEvent::completeDialogClick, [] { return AdEvents::CompleteDialogClickBoost(7); },
         R"({"level":7,"button":"boost"})"},
        {AdEvent::completeDialogClose, [] { return AdEvents::CompleteDialogClose(7); }, R"({"level":7})"},
        {AdEvent::storeShow, [] { return AdEvents::StoreShow(5, "icon"); }, R"({"level":5,"source":"icon"})"},
        {AdEvent::storeShow, [] { return AdEvents::StoreShow(5, "endView"); },
         R"({"level":5,"source":"endView"})"},
        {"storeClose", [] { return AdEvents::StoreClose(5); }, R"({"level":5,"source":"icon"})"},
        {AdEvent::storeClaim, [] { return AdEvents::StoreClaim(9, "Ninja"); },
         R"({"level":9,"model":"Ninja"})"},
        {AdEvent::storeApply, [] { return AdEvents::StoreApply(9, "忍者 2"); },
         R"({"level":9,"model":"忍者 2"})"},
        {AdEvent::storeApply, [] { return AdEvents::StoreApply(-1, ""); }, R"({"level":-1,"model":""})"},
    };
    // The event name only labels a failure here; the names themselves are compared further down.
    for (const Row& r : rows) EXPECT_EQ(r.build(), r.payload) << r.event;

    // The close event is built from a store name plus "Close", with "store" as the default, so
    // "store2" gives "store2Close".
    EXPECT_EQ(AdEvent::StoreClose(), "storeClose");
    EXPECT_EQ(AdEvent::StoreClose("store2"), "store2Close");
    const std::string_view names[] = {AdEvent::startLevel,          AdEvent::refreshLevel,
                                      AdEvent::completeLevel,       AdEvent::completeDialogShow,
                                      AdEvent::boostAdReady,        AdEvent::completeDialogClick,
                                      AdEvent::completeDialogClose, AdEvent::storeShow,
                                      AdEvent::storeClaim,          AdEvent::storeApply};
    const char* expected[] = {
        "startLevel",          "refreshLevel",        "completeLevel", "completeDialogShow", "boostAdReady",
        "completeDialogClick", "completeDialogClose", "storeShow",     "storeClaim",         "storeApply"};
    // The two arrays are paired by index and the bound comes from names alone, so a new event must
    // be added to both at the same position.
    for (size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(names[i], expected[i]);
    EXPECT_EQ(
        std::vector<std::string_view>({AdScene::level, AdScene::refresh, AdScene::boost, AdScene::store}),
        std::vector<std::string_view>({"level", "refresh", "boost", "store"}));
}

TEST(AnalyticsEvents, InsertedNamesAreEscapedSoEveryPayloadIsAValidObject) {
    struct Row {
        const char* name;
        const char* model;  // the text between the quotes of "model"
    };
    // Quotes, backslashes and control characters need escaping, while a slash stays as it is. The
    // last name would close the string and the object early if it were inserted raw.
    const Row rows[] = {
        {"Ninja", "Ninja"},
        {"Mr \"Bones\"", R"(Mr \"Bones\")"},
        {"back\\slash", R"(back\\slash)"},
        {"line\nbreak\ttab", R"(line\nbreak\ttab)"},
        {"bell\x07", R"(bell\u0007)"},
        {"a/b", "a/b"},
        {"\"}", R"(\"})"},
    };
    for (const Row& r : rows) {
        std::string claim = AdEvents::StoreClaim(4, r.name);
        // The expected text wraps the escaped name by hand. For "Ninja" it is
        // {"level":4,"model":"Ninja"}, so this checks the exact escape form, and the parse below
        // checks that the original name comes back.
        EXPECT_EQ(claim, std::string(R"({"level":4,"model":")") + r.model + "\"}") << r.name;
        auto parsed = nlohmann::json::parse(claim);
        EXPECT_EQ(parsed.at("model"), r.name);
        // The other two builders that take a name are checked by round trip only, with the same
        // set of names.
        EXPECT_EQ(nlohmann::json::parse(AdEvents::StoreApply(4, r.name)).at("model"), r.name);
        EXPECT_EQ(nlohmann::json::parse(AdEvents::StoreShow(4, r.name)).at("source"), r.name);
    }
    // Bytes that are not UTF-8 are replaced, and the object stays valid.
    auto broken = nlohmann::json::parse(AdEvents::StoreClaim(4, "bad\xff"));
    // The byte 0xFF cannot occur in UTF-8. It becomes U+FFFD, whose encoding is EF BF BD, and the
    // valid text before it is kept.
    EXPECT_EQ(broken.at("model"), "bad\xEF\xBF\xBD");
}

TEST(AnalyticsEvents, DurationIsWholeSecondsTruncatedTowardZero) {
    struct Row {
        double now, start;
        int seconds;
    };
    // 142.9 - 100.0 is 42.9 and gives 42. The -0.5 row gives 0 where rounding down would give -1,
    // and a start two seconds ahead stays at -2 instead of being raised to zero. The last
    // difference is too large for an int and is held at the int maximum.
    const Row rows[] = {{142.9, 100.0, 42}, {100.99, 100.0, 0}, {5.0, 5.0, 0},
                        {99.5, 100.0, 0},   {98.0, 100.0, -2},  {1e12, 0.0, 2147483647}};
    for (const Row& r : rows)
        EXPECT_EQ(AdEvents::Duration(r.now, r.start), r.seconds) << r.now << " - " << r.start;
}

TEST(AnalyticsEvents, TheOnlineFlagIsFalseUnlessTheTextSaysTrue) {
    struct Row {
        // Absent text is kept apart from empty text because GetOnlineValue can return either one.
        std::optional<std::string> text;
        bool flag;
    };
    // Only a JSON boolean true inside an object sets the flag. The string "true", the number 1 and
    // an array holding true all count as false, as does text that does not parse. Other keys and
    // surrounding spaces do not matter.
    const Row rows[] = {
        {std::nullopt, false},
        {"", false},
        {"not json", false},
        {"[true]", false},
        {R"({"Log_Show":"1"})", false},
        {R"({"enable_complete_dialog":"true"})", false},
        {R"({"enable_complete_dialog":1})", false},
        {R"({"enable_complete_dialog":false})", false},
        {R"({"enable_complete_dialog":true})", true},
        {R"( {"Log_Show":"1","enable_complete_dialog":true} )", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(OnlineParameters::EnableCompleteDialog(r.text), r.flag) << r.text.value_or("<absent>");
    // Follows absent online text through to a payload: the level event still carries the key, with
    // the value false, instead of leaving it out.
    EXPECT_EQ(AdEvents::StartLevel(3, OnlineParameters::EnableCompleteDialog(std::nullopt)),
              R"({"level":3,"enable_complete_dialog":false})");
}

}  // namespace
