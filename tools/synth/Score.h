#pragma once

#include <string_view>
#include <vector>

/// One note of a line: position and length in grid steps, pitch as a MIDI number.
struct ScoreNote {
    int step = 0;
    int steps = 1;
    int midi = 60;
};

/// Reads a line written one token per grid step: a note name with octave ("C5", "F#4", "Bb3") starts
/// a note, "-" holds the previous one, "." is a rest. Steps are counted from `firstStep`. Throws
/// std::invalid_argument on a token it cannot read.
std::vector<ScoreNote> ParseLine(std::string_view line, int firstStep);

/// MIDI number of a note name such as "C4" (60) or "A#3".
int NoteNumber(std::string_view name);
