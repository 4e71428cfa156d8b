#pragma once

#include <vector>

/// UI click: a 60 ms pop, peaking at -1 dBFS.
std::vector<float> RenderClick();

/// Lethal-hit crunch: a 0.6 s thump under bursts of crackle, peaking at -0.5 dBFS.
std::vector<float> RenderCrash();
