#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

/// Keeps the object of the current art set out of a pair (`hd` for the HD set, `pixel` for the
/// pixel set): switches it on, destroys the other, and returns the kept one.
lf::Ref<lf::GameObject> KeepStyleModel(const lf::Ref<lf::GameObject>& hd,
                                       const lf::Ref<lf::GameObject>& pixel);
