// lf_levels_table MARKDOWN REPORT.json...: replaces the bot table section of MARKDOWN (between
// its marker comments, or appended when it has none) with the table of the reports.
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "game/tool/BotReport.h"
#include "game/tool/BotTable.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: lf_levels_table MARKDOWN REPORT.json...\n";
        return 2;
    }
    try {
        std::vector<BotReport> reports;
        for (int i = 2; i < argc; ++i) reports.push_back(BotReport::Load(argv[i]));
        std::string text;
        if (std::ifstream in{argv[1], std::ios::binary}) {
            std::ostringstream s;
            s << in.rdbuf();
            text = s.str();
        }
        std::string out;
        try {
            out = BotTable::Splice(text, BotTable::Section(reports));
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(argv[1]) + ": " + e.what());
        }
        std::ofstream(argv[1], std::ios::binary | std::ios::trunc) << out;
        std::cout << BotTable::Section(reports);
    } catch (const std::exception& e) {
        std::cerr << "lf_levels_table: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
