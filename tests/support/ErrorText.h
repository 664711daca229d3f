#pragma once

#include <regex>
#include <string>

/// A data-file error without the line and column after each file name ("Look.json:1:38: ..." reads
/// "Look.json: ..."), for tests about what a message says rather than where it points.
inline std::string WithoutPosition(const std::string& error) {
    static const std::regex position(R"(\.json:\d+:\d+:)");
    return std::regex_replace(error, position, ".json:");
}
