#pragma once

#include <string>

namespace lf {

/// A loaded resource (material, sprite, clip, font, mesh, prefab...). Assets are shared and
/// live in the resource cache; scene data refers to them by resource path.
class Asset {
public:
    virtual ~Asset() = default;
    /// Resource path without extension ("UI/Sprites/coin"), or a description for built-ins.
    const std::string& resourcePath() const { return resourcePath_; }
    void resourcePath(std::string p) { resourcePath_ = std::move(p); }

private:
    std::string resourcePath_;
};

}  // namespace lf
