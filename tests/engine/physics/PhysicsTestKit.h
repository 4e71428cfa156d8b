#pragma once

// Small helpers shared by the physics tests: an engine with a scene, and a component that records
// the physics events its object receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace lf::test {

/// Records every physics event of its object, with the fixed step it arrived in.
class EventLog : public Component {
public:
    struct Entry {
        std::string kind;
        std::string other;  // name of the other collider's object
        glm::vec3 impulse{0.0f};
        float force = 0.0f;
        int step = 0;
        glm::vec3 velocityBeforeStep{0.0f};  // the body's velocity when that fixed step began
    };
    std::vector<Entry> entries;
    int fixedSteps = 0;
    glm::vec3 velocityBeforeStep{0.0f};     // the body's velocity when the last fixed step began
    std::vector<glm::vec3> stepVelocities;  // the same for every fixed step so far

    void FixedUpdate() override {
        ++fixedSteps;
        if (auto* rb = GetComponent<Rigidbody>()) velocityBeforeStep = rb->velocity();
        stepVelocities.push_back(velocityBeforeStep);
    }
    void OnCollisionEnter(const Collision& c) override { Add("enter", c.collider->name(), c.impulse); }
    void OnCollisionExit(const Collision& c) override { Add("exit", c.collider->name(), c.impulse); }
    void OnTriggerEnter(Collider& other) override { Add("triggerEnter", other.name()); }
    void OnTriggerStay(Collider& other) override { Add("triggerStay", other.name()); }
    void OnTriggerExit(Collider& other) override { Add("triggerExit", other.name()); }
    void OnJointBreak(float force) override {
        Add("jointBreak", "");
        entries.back().force = force;
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : entries) n += e.kind == kind;
        return n;
    }
    const Entry* First(const std::string& kind) const {
        for (auto& e : entries)
            if (e.kind == kind) return &e;
        return nullptr;
    }

private:
    void Add(std::string kind, std::string other, glm::vec3 impulse = glm::vec3(0.0f)) {
        entries.push_back({std::move(kind), std::move(other), impulse, 0.0f, fixedSteps, velocityBeforeStep});
    }
};

/// An engine (it makes itself current) with helpers to build small physics scenes.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { Log::SetConsole(false); }
    ~PhysicsScene() override { Log::SetConsole(true); }

    Scene& scene() { return engine.scene(); }

    /// A static box with its centre at `center`.
    GameObject& StaticBox(const std::string& name, const glm::vec3& center, const glm::vec3& size) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().position(center);
        go.AddComponent<BoxCollider>().size(size);
        return go;
    }

    /// A dynamic sphere of `radius` and `mass` at `center`.
    GameObject& Ball(const std::string& name, const glm::vec3& center, float radius, float mass) {
        GameObject& go = scene().CreateGameObject(name);
        go.transform().position(center);
        go.AddComponent<SphereCollider>().radius(radius);
        go.AddComponent<Rigidbody>().mass(mass);
        return go;
    }

    /// Runs frames of 1/60 s until `steps` more fixed steps have run.
    void RunFixedSteps(int steps) {
        double target = engine.clock().fixedTime + steps * double(Time::fixedDeltaTime()) - 1e-9;
        while (engine.clock().fixedTime < target) engine.Frame(1.0 / 60.0);
    }

    Engine engine;
};

}  // namespace lf::test
