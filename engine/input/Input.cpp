/*
 * Forwards each query to the current InputModule and keeps no input state of its own. Without a
 * running engine the queries answer as if nothing were pressed, touched or moved, so callers need
 * no check.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace lf {

namespace {
// A lasting object, because touches() returns a reference and needs something to refer to when
// there is no module.
const std::vector<Touch> kNoTouches;
}

bool Input::GetMouseButtonDown(int b) {
    auto* m = InputModule::Current();
    return m && m->mouseButton(b).down;
}
bool Input::GetMouseButton(int b) {
    auto* m = InputModule::Current();
    return m && m->mouseButton(b).held;
}
bool Input::GetMouseButtonUp(int b) {
    auto* m = InputModule::Current();
    return m && m->mouseButton(b).up;
}
glm::vec3 Input::mousePosition() {
    auto* m = InputModule::Current();
    return m ? glm::vec3(m->mousePosition(), 0.0f) : glm::vec3(0.0f);
}
glm::vec2 Input::mouseScrollDelta() {
    auto* m = InputModule::Current();
    return m ? m->mouseScrollDelta() : glm::vec2(0.0f);
}

int Input::touchCount() {
    return int(touches().size());
}
Touch Input::GetTouch(int index) {
    const auto& t = touches();
    // An index out of range gives a default Touch instead of failing.
    return index >= 0 && size_t(index) < t.size() ? t[size_t(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    auto* m = InputModule::Current();
    return m ? m->touches() : kNoTouches;
}

bool Input::GetKey(KeyCode k) {
    auto* m = InputModule::Current();
    return m && m->key(k).held;
}
bool Input::GetKeyDown(KeyCode k) {
    auto* m = InputModule::Current();
    return m && m->key(k).down;
}
bool Input::GetKeyUp(KeyCode k) {
    auto* m = InputModule::Current();
    return m && m->key(k).up;
}
bool Input::anyKeyDown() {
    auto* m = InputModule::Current();
    if (!m) return false;
    for (int b = 0; b < 3; ++b)
        if (m->mouseButton(b).down) return true;
    // Starts at 1 because InputModule ignores key events with code 0.
    for (int k = 1; k < int(KeyCode::Count); ++k)
        if (m->key(KeyCode(k)).down) return true;
    return false;
}

}  // namespace lf
