#pragma once

#include <vector>

// Impact sounds of the level hazards (saw, crusher, spike bed, bouncer, barrel).

/// Saw bite: a whining, ringing metal tone with a gritty noise scrape, 0.7 s.
std::vector<float> RenderSawBite();
/// Crusher slam: a heavy low boom with a metal clank on top, 0.8 s.
std::vector<float> RenderCrusherSlam();
/// Spike hit: a short dull stab with a bright metallic ping, 0.45 s.
std::vector<float> RenderSpikeStab();
/// Bouncer fling: a springy "boing", a sine gliding up with a wobble, 0.5 s.
std::vector<float> RenderBounce();
/// Barrel blast: a rumbling noise burst over a deep thump with crackle, 1.2 s.
std::vector<float> RenderBlast();
