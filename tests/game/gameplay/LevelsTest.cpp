// Every level of the game can be won by a scripted drag, and a gentle drop does not kill.
#include "tests/game/gameplay/GameplayScene.h"

namespace gameplaytest {
namespace {

class Levels : public GameplayScene {};

struct Win {
    const char* level;
    glm::vec3 high;  ///< where the character is lifted by its head
    glm::vec3 low;   ///< where it is slammed, or dropped when `drop` is set
    bool drop;
    bool shock;  ///< the death is an electric shock
};

TEST_F(Levels, EachLevelIsWonByAScriptedDrag) {
    const Win wins[] = {
        {"Levels/Level1", {0.65f, 2.5f, 0.0f}, {0.65f, 0.2f, 0.0f}, false, false},  // slammed onto the knives
        {"Levels/Level2", {-0.75f, 1.6f, 0.0f}, {0.75f, 1.75f, 0.0f}, false, true},  // thrown into the socket
        {"Levels/Level3",
         {0.7f, 1.2f, 0.0f},
         {},
         true,
         false},  // dropped into the fan, blown onto the spikes
    };
    for (const Win& w : wins) {
        SCOPED_TRACE(w.level);
        Boot(w.level);
        Human& human = Character();
        h().StepSeconds(1.2);
        if (w.drop) {
            lftest::DragBot bot = Bot();
            bot.Press(Bone(human, kHead).position());
            bot.MoveOver(w.high, 50);
            bot.Hold(30);
            bot.Release();
        } else {
            Slam(human, w.high, w.low);
        }
        h().StepSeconds(4.0);
        EXPECT_FALSE(human.status);
        EXPECT_EQ(human.isElectricShock, w.shock);
        TearDown();
    }
}

TEST_F(Levels, AGentleDropOntoTheFloorDoesNotKill) {
    Boot("Levels/Level1");
    Human& human = Character();
    h().StepSeconds(1.2);
    lftest::DragBot bot = Bot();
    bot.Press(Bone(human, kHead).position());
    bot.MoveOver({-0.6f, 1.5f, 0.0f}, 50);  // straight up, away from the knives
    bot.Hold(40);
    bot.Release();
    h().StepSeconds(4.0);
    EXPECT_TRUE(human.status);
    EXPECT_FALSE(human.isWaitFall);  // it landed and stands posed again
}

}  // namespace
}  // namespace gameplaytest
