#pragma once

#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace lf {

/// A mesh assembled from rounded primitives, loaded from ".shapes.json": the character bodies,
/// faces and skin decorations.
///   {"bones": ["Bip001 Pelvis", ...]?, "segments": 24?,
///    "shapes": [{"type": "sphere", "bone": "Bip001 Head", "center": [0, 0.2, 0], "radius": 0.2,
///                "scale": [1, 0.9, 1], "rotation": [0, 0, 0]}, ...]}
/// Types and their sizes (meters): "sphere" (radius), "capsule" (radius, height end to end,
/// direction 0/1/2 = X/Y/Z, default 1), "cylinder" (radius, height, direction), "cone" (radius
/// of the base, height, direction: the tip points along +axis), "torus" (radius of the ring,
/// tube, direction: the ring's axis), "box" (size). Every shape may add "center", "rotation"
/// (Euler degrees as in prefabs), "scale" and "segments". Curved shapes get smooth normals,
/// boxes and flat caps sharp edges.
/// With "bones" the mesh is skinned: each shape names its bone and is given in that bone's own
/// space (the bind poses are identity), so a SkinnedMeshRenderer whose `bones` list the same
/// names in the same order draws each piece on its bone.
class ShapeMesh : public Mesh {
public:
    /// The bone names of a skinned shape mesh, in bone-index order (empty: not skinned).
    std::vector<std::string> boneNames;
};

}  // namespace lf
