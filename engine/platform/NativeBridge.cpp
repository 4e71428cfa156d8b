/*
 * Routes traffic both ways between game code and registered native callbacks. Calls go out through
 * a handle from Bind, whose Invoke looks the method up in a mutex-guarded table and turns a
 * missing method, an exception or a wrong answer type into a default. Messages come back through a
 * separately locked queue that SendMessage fills and BeginFrame drains into the scene. Methods,
 * bind hooks and message handlers run with neither lock held, so they may use the bridge again.
 */
#include "engine/platform/NativeBridge.h"

#include <deque>
#include <exception>
#include <map>
#include <mutex>

#include "engine/assets/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticResets.h"

namespace lf {

namespace {

struct Classes {
    std::mutex mutex;
    // Class name to method name to function; std::less<> lets find take a string_view without
    // building a std::string.
    std::map<std::string, std::map<std::string, NativeMethod, std::less<>>, std::less<>> byName;
    std::map<std::string, std::function<void()>, std::less<>> bindHooks;
};
// Built on first use, so a static initialiser in another file can register a class whatever the
// initialisation order.
Classes& classes() {
    static Classes c;
    return c;
}

struct Queue {
    std::mutex mutex;
    std::deque<NativeMessage> messages;
};
Queue& queue() {
    static Queue q;
    return q;
}

// Messages of an earlier run must not reach the next one (tests boot the game many times).
const bool kReset = (StaticResets::Add([] { NativeBridge::ClearMessages(); }), true);

const char* KindName(const NativeValue& v) {
    switch (v.index()) {
        case 0:
            return "nothing";
        case 1:
            return "a bool";
        default:
            return "a string";
    }
}

// Depth-first search, parent before children and siblings in order. An inactive object hides its
// whole subtree. With roots A (child Sdk) and Sdk, the child of A is found first.
GameObject* FindByExactName(const std::vector<Transform*>& level, std::string_view name) {
    for (Transform* t : level) {
        GameObject& g = t->gameObject();
        if (!g.activeInHierarchy()) continue;
        if (g.name() == name) return &g;
        if (GameObject* f = FindByExactName(t->children(), name)) return f;
    }
    return nullptr;
}

}  // namespace

NativeValue NativeClass::Invoke(std::string_view method, std::vector<NativeArg> args, Answer expected) const {
    // Indexed by Answer, whose order must match the alternatives of NativeValue: Bool is 1 and
    // gives false, String is 2 and gives an empty string. The mismatch test below depends on this
    // too.
    static const NativeValue defaults[] = {NativeValue(), NativeValue(false), NativeValue(std::string())};
    const NativeValue& fallback = defaults[int(expected)];
    if (className_.empty()) return fallback;
    NativeMethod fn;
    {
        Classes& c = classes();
        std::lock_guard lock(c.mutex);
        auto cls = c.byName.find(className_);
        if (cls != c.byName.end()) {
            auto m = cls->second.find(method);
            // Copied out so the call can run after the lock is released: the mutex is not
            // recursive, and the copy survives an Unregister made meanwhile.
            if (m != cls->second.end()) fn = m->second;
        }
    }
    if (!fn) {
        Log::Warning("Native call {0}.{1}: no such method", className_, method);
        return fallback;
    }
    NativeValue answer;
    try {
        answer = fn(args);
    } catch (const std::exception& e) {
        Log::Error("Native call {0}.{1} failed: {2}", className_, method, e.what());
        return fallback;
    } catch (...) {
        Log::Error("Native call {0}.{1} failed", className_, method);
        return fallback;
    }
    // A string (index 2) answered to CallBool (index 1) is logged and becomes false. When nothing
    // is expected, whatever came back is dropped without a warning.
    if (expected != Answer::Nothing && answer.index() != fallback.index()) {
        Log::Warning("Native call {0}.{1} answered {2}, expected {3}", className_, method, KindName(answer),
                     KindName(fallback));
        return fallback;
    }
    return expected == Answer::Nothing ? NativeValue() : answer;
}

void NativeBridge::Register(const std::string& className, const std::string& methodName,
                            NativeMethod method) {
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    c.byName[className][methodName] = std::move(method);
}

void NativeBridge::Unregister(const std::string& className) {
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    auto it = c.byName.find(className);
    if (it != c.byName.end()) c.byName.erase(it);
    auto hook = c.bindHooks.find(className);
    if (hook != c.bindHooks.end()) c.bindHooks.erase(hook);
}

void NativeBridge::OnBind(const std::string& className, std::function<void()> hook) {
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    // Storing a hook does not create the class: Bind still fails until Register has added a
    // method.
    c.bindHooks[className] = std::move(hook);
}

bool NativeBridge::HasClass(std::string_view className) {
    Classes& c = classes();
    std::lock_guard lock(c.mutex);
    return c.byName.find(className) != c.byName.end();
}

NativeClass NativeBridge::Bind(const std::string& className) {
    if (className.empty()) return NativeClass();
    std::function<void()> hook;
    {
        Classes& c = classes();
        std::lock_guard lock(c.mutex);
        if (c.byName.find(className) == c.byName.end()) {
            Log::Warning("Native class not found: {0}", className);
            return NativeClass();
        }
        auto h = c.bindHooks.find(className);
        if (h != c.bindHooks.end()) hook = h->second;
    }
    // Run outside the lock because a hook may register methods or bind other classes. A
    // std::exception is logged and the handle is still returned bound.
    if (hook) {
        try {
            hook();
        } catch (const std::exception& e) {
            Log::Error("Native class {0} failed to start: {1}", className, e.what());
        }
    }
    return NativeClass(className);
}

void NativeBridge::SendMessage(std::string objectName, std::string methodName, std::string argument) {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.messages.push_back(NativeMessage{std::move(objectName), std::move(methodName), std::move(argument)});
}

// A batch already being delivered is not counted, as it has left the queue.
size_t NativeBridge::PendingMessages() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    return q.messages.size();
}

void NativeBridge::ClearMessages() {
    Queue& q = queue();
    std::lock_guard lock(q.mutex);
    q.messages.clear();
}

void NativeBridge::DeliverMessages(Scene& scene) {
    // Take the batch first: a handler may make native calls that post more messages, and
    // those wait for the next frame, so no message arrives while a request is running.
    std::deque<NativeMessage> batch;
    {
        Queue& q = queue();
        std::lock_guard lock(q.mutex);
        batch.swap(q.messages);
    }
    for (const NativeMessage& m : batch) {
        // Looked up afresh for each message, so an object that an earlier handler in the batch
        // renamed or deactivated is no longer matched.
        GameObject* target = FindByExactName(scene.roots(), m.objectName);
        if (!target) {
            Log::Warning("Native message {0}.{1} dropped: no active object of that name", m.objectName,
                         m.methodName);
            continue;
        }
        // Handlers may add or destroy components: walk a snapshot of live handles.
        std::vector<Ref<Component>> receivers;
        for (auto& c : target->components()) receivers.emplace_back(c.get());
        bool delivered = false;
        for (Ref<Component>& r : receivers) {
            Component* c = r.get();
            if (!c || c->destroying()) continue;
            try {
                delivered |= Registry::Invoke(*c, m.methodName, m.argument, /*messagesOnly*/ true);
            } catch (const std::exception& e) {
                // Counts as delivered, so the failure is not also reported as a missing method.
                delivered = true;
                Log::Error("Exception in {0}.{1} on '{2}': {3}", c->typeName(), m.methodName, m.objectName,
                           e.what());
            }
        }
        if (!delivered)
            Log::Warning("Native message {0}.{1} dropped: no such message method", m.objectName,
                         m.methodName);
    }
}

void NativeMessageModule::BeginFrame() {
    // With no current engine the messages stay queued.
    if (Engine* e = Engine::Current()) NativeBridge::DeliverMessages(e->scene());
}

}  // namespace lf
