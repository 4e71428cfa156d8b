#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/app/Engine.h"

namespace lf {

class Scene;

/// One argument of a native call: a string or a 32-bit integer.
using NativeArg = std::variant<std::string, int32_t>;
/// The answer of a native call: nothing, a bool or a string.
using NativeValue = std::variant<std::monostate, bool, std::string>;
/// A static method of a native class.
using NativeMethod = std::function<NativeValue(const std::vector<NativeArg>& args)>;

/// A message from the native side to a scene object: the object's name, the name of a method
/// registered with `Register<T>(...).Message(...)`, and one string.
struct NativeMessage {
    std::string objectName;
    std::string methodName;
    std::string argument;
};

/// A handle to a native class, bound by its package-qualified name. An unbound handle (unknown
/// or empty name) answers every call with the type's default. A call of an unknown method is
/// logged and answers the default; nothing a native method does can crash the caller.
class NativeClass {
public:
    /// An unbound handle.
    NativeClass() = default;
    /// A handle bound to `className` (NativeBridge::Bind checks that the class exists).
    explicit NativeClass(std::string className) : className_(std::move(className)) {}

    /// True when bound to a class (the class may have been unregistered since).
    explicit operator bool() const { return !className_.empty(); }
    /// The package-qualified name, "" when unbound.
    const std::string& className() const { return className_; }

    /// Calls a static method that answers nothing.
    template <class... A>
    void Call(std::string_view method, A&&... args) const {
        Invoke(method, {ToArg(std::forward<A>(args))...}, Answer::Nothing);
    }
    /// Calls a static method that answers a bool; false when it cannot be called.
    template <class... A>
    bool CallBool(std::string_view method, A&&... args) const {
        NativeValue v = Invoke(method, {ToArg(std::forward<A>(args))...}, Answer::Bool);
        return std::holds_alternative<bool>(v) && std::get<bool>(v);
    }
    /// Calls a static method that answers a string; "" when it cannot be called.
    template <class... A>
    std::string CallString(std::string_view method, A&&... args) const {
        NativeValue v = Invoke(method, {ToArg(std::forward<A>(args))...}, Answer::String);
        return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string();
    }

private:
    enum class Answer { Nothing, Bool, String };
    NativeValue Invoke(std::string_view method, std::vector<NativeArg> args, Answer expected) const;
    template <class V>
    static NativeArg ToArg(V&& v) {
        if constexpr (std::is_convertible_v<V, std::string_view>)
            return NativeArg(std::string(std::string_view(v)));
        else {
            static_assert(std::is_integral_v<std::remove_cvref_t<V>>, "native arguments are strings or ints");
            return NativeArg(static_cast<int32_t>(v));
        }
    }

    std::string className_;
};

/// The bridge to the device's native runtime: native classes with static methods, registered
/// under package-qualified names ("com.limbfall.sdk.DesktopSdk"), and messages posted from any
/// thread to scene objects by name, delivered on the main thread between frames.
class NativeBridge {
public:
    /// Adds (or replaces) a static method of a native class; the class exists once it has one.
    static void Register(const std::string& className, const std::string& methodName, NativeMethod method);
    /// Runs `hook` each time a handle to `className` is bound, before Bind returns: the class's
    /// own start-up, as a native class initialises when it is first loaded.
    static void OnBind(const std::string& className, std::function<void()> hook);
    /// Removes a class with its methods and bind hook (handles bound to it then answer defaults).
    static void Unregister(const std::string& className);
    /// A handle to the class; unbound (with a warning) when no such class is registered.
    static NativeClass Bind(const std::string& className);

    /// Queues a message for the object named `objectName`; safe from any thread.
    static void SendMessage(std::string objectName, std::string methodName, std::string argument);
    /// Number of queued messages.
    static size_t PendingMessages();
    /// Delivers every message queued before this call to `scene`, in order: each reaches the
    /// named message method of every component of the first active object with that exact name.
    /// An unknown object or method is a warning and the message is dropped. Main thread only.
    static void DeliverMessages(Scene& scene);
    /// Drops every queued message.
    static void ClearMessages();
};

/// Delivers the native messages at the start of every frame (after platform input).
class NativeMessageModule : public EngineModule {
public:
    void BeginFrame() override;
    int order() const override { return 10; }
};

}  // namespace lf
