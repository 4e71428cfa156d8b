#pragma once

#include <memory>

#include "engine/render/Mesh.h"

namespace lf {

/// The built-in shapes, also registered as assets "Builtin/<Name>" (see Mesh). Sizes follow
/// the usual engine conventions, so content scales them the way artists expect.
class BuiltinMeshes {
public:
    /// 1 m cube centred on the origin, flat faces.
    static std::shared_ptr<Mesh> Box();
    /// Sphere of diameter 1 m (24 segments, 16 rings).
    static std::shared_ptr<Mesh> Sphere();
    /// Capsule along Y: 2 m tall, radius 0.5 m.
    static std::shared_ptr<Mesh> Capsule();
    /// Cylinder along Y: 2 m tall, radius 0.5 m, flat caps.
    static std::shared_ptr<Mesh> Cylinder();
    /// 10 x 10 m plane in XZ facing +Y, 10 x 10 cells.
    static std::shared_ptr<Mesh> Plane();
    /// 1 x 1 m quad in XY facing -Z (towards a camera looking along +Z).
    static std::shared_ptr<Mesh> Quad();
};

}  // namespace lf
