/*
 * Hands out context ids counting up from 1, with 0 meaning none, and holds the draw counters.
 */
#include "engine/render/gl/Gl.h"

namespace lf::gl {

namespace {
uint64_t g_current = 0;
uint64_t g_next = 1;
}  // namespace

int g_drawCalls = 0;
int g_triangles = 0;

uint64_t CurrentContext() {
    return g_current;
}
uint64_t BeginContext() {
    return g_current = g_next++;
}
void EndContext(uint64_t id) {
    if (g_current == id) g_current = 0;
}

}  // namespace lf::gl
