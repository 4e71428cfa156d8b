#pragma once

#include "engine/core/Component.h"
#include "engine/time/Task.h"

/// Starts a level straight away in the level test scene, where no in-level view exists yet:
/// `--level N` picks the level (it becomes the stored level number) and the level container
/// loads it. Keys: R restarts the level, N loads the next one, P the previous one.
class LevelTestStart : public lf::Component {
public:
    void Start() override;
    void Update() override;

private:
    void Load(int level);
    lf::Task loading_;
};
