#pragma once

#include <filesystem>

#include "Sprite.h"

/// Writes `<name>.png` and its descriptor `<name>.sprite.json` into dir. Throws std::runtime_error
/// on failure.
void WriteSprite(const std::filesystem::path& dir, const Sprite& sprite);
