#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The freeze of a lethal hit: game time stops (time scale 0) for a short span of real time that
/// grows with how far the hit's impulse went past the lethal threshold, longer for a shock.
/// Waits, physics and the win test count game time, so they carry on where they were once the
/// freeze ends. No freeze starts while a dialog or the level-end view is up, and one in
/// progress ends at once when either appears.
class HitStop : public lf::Component {
public:
    /// The registered freeze (the last one created wins).
    static lf::Ref<HitStop> I;

    /// Freeze of a hit just past the threshold, seconds of real time (default 0.03).
    float minSeconds = 0.03f;
    /// Longest freeze, seconds of real time, also the cap of hits stacked in one freeze
    /// (default 0.15).
    float maxSeconds = 0.15f;
    /// Impulse past the threshold at which the freeze reaches `maxSeconds`, newton seconds
    /// (default 120).
    float fullImpulse = 120.0f;
    /// Factor on the freeze of an electric shock (default 1.5).
    float shockFactor = 1.5f;

    /// Seconds of real time a hit of `impulse` freezes the game when `threshold` is the lethal
    /// impulse: 0 at or below the threshold, else `minSeconds` rising linearly to `maxSeconds`
    /// at `fullImpulse` past it, times `shockFactor` for a shock, never above `maxSeconds`.
    float Length(float impulse, float threshold, bool shock) const;
    /// Freezes for a hit (see Length); a hit during a freeze lengthens it, up to `maxSeconds`
    /// in all. Returns the freeze's total length, 0 when none starts.
    float Hit(float impulse, float threshold, bool shock);
    /// A freeze is in progress.
    bool frozen() const { return frozen_; }
    /// The time scale the freeze gives back at its end.
    float resumeScale() const { return savedScale_; }
    /// True while a dialog or the level-end view is up.
    static bool Blocked();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();
    bool frozen_ = false;
    /// Real time at the frame the freeze began, and the freeze's total length.
    double startedAt_ = 0.0;
    float length_ = 0.0f;
    /// The time scale before the freeze, given back at its end.
    float savedScale_ = 1.0f;
};
