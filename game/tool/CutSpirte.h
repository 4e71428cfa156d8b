#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace lf {
class Texture;
}

/// Names a texture for cutting sprites out of it by hand; it has no behaviour in the game.
class CutSpirte : public lf::Component {
public:
    /// The texture resource (a ".png" under the content folder).
    std::shared_ptr<lf::Texture> texture;
};
