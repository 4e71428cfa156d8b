#pragma once

// Engine-private: OpenGL through libepoxy, and the identity of the current GL context so GPU
// copies of assets know whether their objects still exist.
#include <epoxy/gl.h>

#include <cstdint>

namespace lf::gl {

/// Id of the live renderer's context (0 when none); each new context gets a new id.
uint64_t CurrentContext();
/// Starts a new context id (a FrameRenderer was created); returns it.
uint64_t BeginContext();
/// The context with this id is gone; GPU objects made in it must not be deleted through GL.
void EndContext(uint64_t id);

/// Draw calls issued since the counter was last reset.
extern int g_drawCalls;
extern int g_triangles;
inline void CountDraw(int triangles) {
    ++g_drawCalls;
    g_triangles += triangles;
}

}  // namespace lf::gl
