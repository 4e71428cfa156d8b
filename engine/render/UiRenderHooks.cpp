/*
 * Keeps the UI producers in one process-wide list and runs them in order to rebuild a draw list.
 */
#include "engine/render/UiRenderHooks.h"

#include <utility>
#include <vector>

#include "engine/platform/Screen.h"
#include "engine/render/UiDrawList.h"

namespace lf {

namespace {
struct Entry {
    int id;
    UiRenderHooks::Producer producer;
};
// Built on first call, so Add also works from another file's static initialiser.
std::vector<Entry>& producers() {
    static std::vector<Entry> p;
    return p;
}
int g_nextId = 1;
}  // namespace

int UiRenderHooks::Add(Producer producer) {
    int id = g_nextId++;
    producers().push_back({id, std::move(producer)});
    return id;
}

void UiRenderHooks::Remove(int id) {
    auto& p = producers();
    for (auto it = p.begin(); it != p.end(); ++it)
        if (it->id == id) {
            p.erase(it);
            return;
        }
}

void UiRenderHooks::Fill(UiDrawList& list) {
    list.batches.clear();
    list.screenSize = glm::vec2(float(Screen::width()), float(Screen::height()));
    // A producer may remove itself (its canvas destroyed) while we walk: iterate over a copy.
    auto snapshot = producers();
    // Working from the copy, a producer removed during this walk is still called once more, and
    // one added waits for the next Fill.
    for (auto& e : snapshot) e.producer(list);
}

}  // namespace lf
