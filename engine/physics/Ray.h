#pragma once

// Ray casts take the engine's one Ray type, the one cameras make (engine/core/Ray.h).
#include "engine/core/Ray.h"
