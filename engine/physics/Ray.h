#pragma once

// Ray casts take the engine's one ray type.
#include "engine/core/Ray.h"
