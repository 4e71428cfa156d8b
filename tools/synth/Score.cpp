/*
 * Turns a written line of notes into MIDI notes placed on a step grid. ParseLine cuts the text at
 * spaces and moves one step per token, handing whatever is neither a hold nor a rest to
 * NoteNumber, whose exception then ends the whole parse.
 */
#include "Score.h"

#include <algorithm>
#include <stdexcept>
#include <string>

int NoteNumber(std::string_view name) {
    static constexpr int Semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        throw std::invalid_argument("bad note name '" + std::string(name) + "'");
    }
    int semitone = Semitones[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    // Exactly one octave digit must remain. The length test comes first, so "C#" throws before
    // name[at] could read past the end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') {
        throw std::invalid_argument("bad note name '" + std::string(name) + "'");
    }
    // An accidental may leave 0 to 11 and carry into the next octave: Cb4 gives 60 - 1 = 59, equal
    // to B3.
    return 12 * (name[at] - '0' + 1) + semitone;
}

std::vector<ScoreNote> ParseLine(std::string_view line, int firstStep) {
    std::vector<ScoreNote> notes;
    int step = firstStep;
    bool holding = false;
    size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ') {
            ++at;
            continue;
        }
        const size_t end = std::min(line.find(' ', at), line.size());
        const std::string_view token = line.substr(at, end - at);
        at = end;
        if (token == "-") {
            if (!holding) throw std::invalid_argument("'-' with no note to hold");
            ++notes.back().steps;
        } else if (token == ".") {
            holding = false;
        } else {
            notes.push_back({step, 1, NoteNumber(token)});
            holding = true;
        }
        ++step;
    }
    return notes;
}
