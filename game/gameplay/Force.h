#pragma once

#include "engine/core/Component.h"

/// Marks a level prop that spins when a press hits it (the drag step does the spinning).
class Force : public lf::Component {};
