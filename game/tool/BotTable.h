#pragma once

#include <string>
#include <vector>

#include "game/tool/BotReport.h"

/// The levels table of docs/levels.md, made from bot reports (one report per seed): per level,
/// how many seeds won it, the attempts and game seconds it took (a timeout and its restart count
/// towards the win that follows), what killed, and how many characters left the bounds.
class BotTable {
public:
    /// The markers around the table's section; the rest of the file belongs to its prose.
    static constexpr const char* kBegin = "<!-- bot table -->";
    static constexpr const char* kEnd = "<!-- /bot table -->";

    /// The section between the markers (markers included), ending in a newline.
    static std::string Section(const std::vector<BotReport>& reports);
    /// `text` with its section replaced by `section`, or with `section` appended when it has
    /// none. Throws std::runtime_error when only one marker is there or they are out of order.
    static std::string Splice(const std::string& text, const std::string& section);
};
