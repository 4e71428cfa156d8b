#pragma once

#include <cstdint>

#include "Buffer.h"
#include "Random.h"

// The voices of the background music. Each renders one note into a buffer starting at sample
// `start`; `held` is how long the note is held in seconds, gain its peak amplitude.

/// Toy-piano bell for the melody: a frequency-modulated tine whose brightness dies away fast.
void Bell(Buffer& out, int64_t start, double held, int midi, float gain);

/// Soft ocarina-like sine with a gentle vibrato, doubling the melody for body.
void Ocarina(Buffer& out, int64_t start, double held, int midi, float gain);

/// Wooden mallet for the off-beat chord stabs.
void Marimba(Buffer& out, int64_t start, double held, int midi, float gain);

/// Slow, quiet organ pad holding the harmony under everything.
void Pad(Buffer& out, int64_t start, double held, int midi, float gain);

/// Round plucked bass.
void Bass(Buffer& out, int64_t start, double held, int midi, float gain);

/// Soft kick: a sine falling in pitch.
void Kick(Buffer& out, int64_t start, float gain);

/// Soft snare: band-passed noise over a short tonal body.
void Snare(Buffer& out, int64_t start, float gain, Random& random);

/// Shaker: short high-passed noise.
void Shaker(Buffer& out, int64_t start, float gain, Random& random);
