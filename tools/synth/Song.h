#pragma once

#include <vector>

/// The background music: eight bars at 126 beats per minute (about 15.2 s) that loop seamlessly.
/// Returns mono samples at SampleRate, peaking at -3 dBFS.
std::vector<float> RenderBackgroundMusic();
