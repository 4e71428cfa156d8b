// The native bridge: typed static calls of registered native classes, and messages posted from
// any thread that reach registered message methods on the main thread between frames.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "tests/support/Harness.h"

namespace {

using lf::NativeArg;
using lf::NativeBridge;
using lf::NativeValue;

// A component with one message method and one ordinary (button) method of the same shape.
class Listener : public lf::Component {
public:
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    int pokes = 0;
    // Records each text with the thread it arrived on, so a test can check order and thread
    // afterwards. The text "echo" also posts a second message to this same object from inside
    // delivery. Its text, "echoed", does not match the test again, so the chain ends after one
    // reply.
    void Hear(const std::string& text) {
        heard.push_back(text);
        threads.push_back(std::this_thread::get_id());
        if (text == "echo") NativeBridge::SendMessage(name(), "hear", "echoed");
    }
    // Has the same signature as Hear, so only the way it is registered can keep a message from
    // reaching it.
    void Poke(const std::string&) { ++pokes; }
};
// The first argument of each entry is the name that messages are matched against, so "hear" is
// reachable while the C++ name "Hear" is not.
const auto kReg = lf::Register<Listener>("TestNativeListener")
                      .Message("hear", &Listener::Hear)
                      .Method("poke", &Listener::Poke);

constexpr const char* kClass = "com.limbfall.test.BridgeProbe";

class NativeBridgeTest : public ::testing::Test {
protected:
    // The engine and the log capture are members, so both already exist when the statics are reset
    // here.
    void SetUp() override {
        lftest::ResetStatics();
        lf::Log::SetConsole(false);
        engine.Module<lf::NativeMessageModule>();
    }
    void TearDown() override {
        // Handlers are registered by class name through static calls and may hold references to
        // locals of the test that has just ended, so they must be gone before the next test binds
        // the same name. This also runs when the test registered nothing or already removed the
        // class.
        NativeBridge::Unregister(kClass);
        lf::Log::SetConsole(true);
    }
    Listener& AddListener(const std::string& name) {
        return engine.scene().CreateGameObject(name).AddComponent<Listener>();
    }
    void Frame() { engine.Frame(1.0 / 60); }
    lf::Engine engine;
    lf::Log::Capture log;
};

TEST_F(NativeBridgeTest, CallsPassStringsAndIntsAndReturnTheAnswers) {
    std::vector<NativeArg> seen;
    // Copies the arguments out, because the check on them comes after the call has returned.
    NativeBridge::Register(kClass, "record", [&](const std::vector<NativeArg>& a) {
        seen = a;
        return NativeValue();
    });
    NativeBridge::Register(kClass, "ready", [](const std::vector<NativeArg>& a) {
        return NativeValue(std::get<std::string>(a.at(0)) == "boost");
    });
    NativeBridge::Register(kClass, "config", [](const std::vector<NativeArg>&) {
        return NativeValue(std::string(R"({"enable_complete_dialog":true})"));
    });
    lf::NativeClass cls = NativeBridge::Bind(kClass);
    ASSERT_TRUE(cls);
    // Mixes a literal, a std::string, a plain int and an int32_t. The comparison below expects the
    // literal to arrive as a std::string and both integers as the same kind of argument.
    cls.Call("record", "boost", std::string("{}"), 1000, int32_t(-15));
    EXPECT_EQ(seen, (std::vector<NativeArg>{std::string("boost"), std::string("{}"), 1000, -15}));
    EXPECT_TRUE(cls.CallBool("ready", "boost"));
    EXPECT_FALSE(cls.CallBool("ready", "store"));
    EXPECT_EQ(cls.CallString("config"), R"({"enable_complete_dialog":true})");
    EXPECT_EQ(log.CountLevel(lf::Log::Level::Warning), 0);
}

TEST_F(NativeBridgeTest, WhatCannotBeCalledAnswersTheDefaultAndNeverThrows) {
    NativeBridge::Register(kClass, "text",
                           [](const std::vector<NativeArg>&) { return NativeValue(std::string("x")); });
    NativeBridge::Register(kClass, "boom", [](const std::vector<NativeArg>&) -> NativeValue {
        throw std::runtime_error("native crash");
    });
    lf::NativeClass unknown = NativeBridge::Bind("com.limbfall.test.Missing");
    EXPECT_FALSE(unknown);
    EXPECT_EQ(log.CountContaining("Native class not found: com.limbfall.test.Missing"), 1);
    // A handle that never went through Bind tests false too, just like one whose class was not
    // found.
    EXPECT_FALSE(lf::NativeClass());
    lf::NativeClass cls = NativeBridge::Bind(kClass);

    struct Case {
        const char* what;
        const lf::NativeClass* target;
        const char* method;
        const char* logged;  // fragment of the warning or error, "" for none
    };
    // The unbound handle expects no log line, because the failed Bind above has already reported
    // the missing class.
    const Case cases[] = {
        {"unbound handle", &unknown, "anything", ""},
        {"unknown method", &cls, "nothing", "no such method"},
        {"answer of another type", &cls, "text", "answered a string, expected a bool"},
        {"method that throws", &cls, "boom", "failed: native crash"},
    };
    for (const Case& c : cases) {
        // Clearing per row keeps a line logged by an earlier row, or by Bind, from satisfying or
        // spoiling this row's check.
        log.Clear();
        EXPECT_NO_THROW(c.target->Call(c.method, "a", 1)) << c.what;
        EXPECT_FALSE(c.target->CallBool(c.method)) << c.what;
        // The "text" method does answer a string, so the empty default applies to it only when a
        // bool is asked for.
        if (std::string(c.method) != "text") {
            EXPECT_EQ(c.target->CallString(c.method), "") << c.what;
        }
        // An empty fragment demands an entirely empty log. Otherwise at least one match is enough,
        // since a row makes two or three calls and each may log: "boom", for example, is called
        // through Call, CallBool and CallString.
        if (*c.logged)
            EXPECT_GE(log.CountContaining(c.logged), 1) << c.what;
        else
            EXPECT_TRUE(log.lines().empty()) << c.what;
    }
    // A class removed after binding: its handles answer defaults.
    NativeBridge::Unregister(kClass);
    // The handle was bound while the class existed, so this shows that a call copes with the class
    // having gone since then.
    EXPECT_EQ(cls.CallString("text"), "");
}

TEST_F(NativeBridgeTest, BindingRunsTheClassStartUp) {
    int starts = 0;
    NativeBridge::Register(kClass, "noop", [](const std::vector<NativeArg>&) { return NativeValue(); });
    // The hook runs on every Bind, not just the first, so two binds give a count of 2.
    NativeBridge::OnBind(kClass, [&] { ++starts; });
    NativeBridge::Bind(kClass);
    NativeBridge::Bind(kClass);
    EXPECT_EQ(starts, 2);
}

TEST_F(NativeBridgeTest, MessagesFromAnotherThreadArriveOnTheMainThreadAtTheNextFrame) {
    Listener& a = AddListener("Receiver");
    std::thread sender([] {
        for (int i = 0; i < 100; ++i) NativeBridge::SendMessage("Receiver", "hear", std::to_string(i));
    });
    // Joining first means all 100 messages have been posted before the check below, so an empty
    // list there cannot be a matter of the sender being slow.
    sender.join();
    EXPECT_TRUE(a.heard.empty());  // nothing arrives outside the frame loop
    Frame();
    ASSERT_EQ(a.heard.size(), 100u);
    // Checks order as well as content: messages from one sender arrive in the order they were
    // sent.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.heard[size_t(i)], std::to_string(i));
    for (auto id : a.threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

TEST_F(NativeBridgeTest, AMessageSentWhileMessagesAreDeliveredWaitsForTheNextFrame) {
    Listener& a = AddListener("Receiver");
    // The first frame delivers "echo", and Hear posts "echoed" during that delivery. The new
    // message must stay queued until the second frame, otherwise an object that answers itself
    // could keep a single frame busy without end.
    NativeBridge::SendMessage("Receiver", "hear", "echo");
    Frame();
    EXPECT_EQ(a.heard, (std::vector<std::string>{"echo"}));
    Frame();
    EXPECT_EQ(a.heard, (std::vector<std::string>{"echo", "echoed"}));
}

TEST_F(NativeBridgeTest, OnlyMessageMethodsOfActiveNamedObjectsAreReached) {
    Listener& a = AddListener("Receiver");
    Listener& hidden = AddListener("Hidden");
    hidden.gameObject().SetActive(false);
    struct Case {
        const char* object;
        const char* method;
        const char* warning;
    };
    // The rows cover a method not registered as a message, the C++ name in place of the registered
    // one, a name no object has, an inactive object, and a name that differs only in case.
    const Case cases[] = {
        {"Receiver", "poke", "Native message Receiver.poke dropped: no such message method"},
        {"Receiver", "Hear", "Native message Receiver.Hear dropped: no such message method"},
        {"Nobody", "hear", "Native message Nobody.hear dropped: no active object of that name"},
        {"Hidden", "hear", "Native message Hidden.hear dropped: no active object of that name"},
        {"receiver", "hear", "Native message receiver.hear dropped: no active object of that name"},
    };
    for (const Case& c : cases) {
        log.Clear();
        NativeBridge::SendMessage(c.object, c.method, "x");
        Frame();
        EXPECT_EQ(log.Count(c.warning), 1) << c.object << "." << c.method;
    }
    EXPECT_EQ(a.pokes, 0);
    EXPECT_TRUE(a.heard.empty());
    EXPECT_TRUE(hidden.heard.empty());
    // Messages that could not be delivered are dropped with their warning, not kept for a later
    // frame.
    EXPECT_EQ(NativeBridge::PendingMessages(), 0u);
}

}  // namespace
