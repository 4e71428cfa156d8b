#pragma once

// A headless engine with the content folder, and helpers to put the game's characters on a floor.

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rig/RagdollPuppet.h"
#include "engine/rig/scenes/RigScenes.h"

namespace lf::test {

class RigScene : public ::testing::Test {
protected:
    RigScene() {
        Log::SetConsole(false);
        Resources::SetContentRoot(LF_CONTENT_DIR);
    }
    ~RigScene() override { Log::SetConsole(true); }

    Scene& scene() { return engine.scene(); }

    /// A character standing at `position`, after its first frame (posed).
    GameObject& Spawn(const std::string& prefab, const glm::vec3& position = glm::vec3(0.0f),
                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        GameObject* go = SpawnCharacter(scene(), prefab, position, rotation);
        if (!go) throw std::runtime_error("no prefab " + prefab);
        return *go;
    }
    RagdollPuppet& Puppet(GameObject& character) {
        RagdollPuppet* p = PuppetOf(character);
        if (!p) throw std::runtime_error("no puppet in " + character.name());
        return *p;
    }
    Transform& Bone(GameObject& character, const std::string& name) {
        Transform* t = Puppet(character).FindBone(name);
        if (!t) throw std::runtime_error("no bone " + name);
        return *t;
    }
    float PelvisHeight(GameObject& character) { return Bone(character, "Bip001 Pelvis").position().y; }

    /// Frames of 1/60 s for `seconds` of game time.
    void Run(double seconds) { engine.Advance(seconds); }

    Engine engine;
};

}  // namespace lf::test
