#pragma once

#include "engine/physics/Joint.h"

namespace lf {

/// Keeps the connected body's anchor between `minDistance` and `maxDistance` of this joint's
/// anchor with a damped spring: outside that range it pulls (or pushes) the two anchors back.
/// The spring is integrated implicitly, so it stays stable however stiff it is.
class SpringJoint : public Joint {
public:
    /// Stiffness, N/m of distance outside the range; default 10.
    float spring() const { return spring_; }
    void spring(float value) { spring_ = value < 0.0f ? 0.0f : value; }
    /// Damping, N per m/s of the anchors' relative speed along the spring; default 0.2.
    float damper() const { return damper_; }
    void damper(float value) { damper_ = value < 0.0f ? 0.0f : value; }
    /// The spring pushes the anchors apart when they are closer than this (meters); default 0.
    float minDistance() const { return minDistance_; }
    void minDistance(float value) { minDistance_ = value < 0.0f ? 0.0f : value; }
    /// The spring pulls the anchors together when they are farther apart (meters); default 0.
    float maxDistance() const { return maxDistance_; }
    void maxDistance(float value) { maxDistance_ = value < 0.0f ? 0.0f : value; }

protected:
    bool isSpring() const override { return true; }

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
};

}  // namespace lf
