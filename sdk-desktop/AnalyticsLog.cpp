/*
 * Writes each analytics event as one line of JSON, opening the file anew for every append and
 * closing it on return.
 */
#include "sdk-desktop/AnalyticsLog.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

void AnalyticsLog::Append(double time, std::string_view event, std::string_view payload) {
    nlohmann::ordered_json line;
    line["time"] = std::round(time * 1000.0) / 1000.0;
    line["event"] = std::string(event);
    // The last argument turns parse exceptions off; a bad payload comes back as discarded and is
    // kept as text.
    auto params = nlohmann::ordered_json::parse(payload.begin(), payload.end(), nullptr, false);
    if (params.is_discarded())
        line["params"] = std::string(payload);
    else
        line["params"] = std::move(params);
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    // Invalid UTF-8 is replaced, where the strict default would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) lf::Log::Error("Analytics event {0} not written to {1}", event, file_.string());
}

}  // namespace sdk
