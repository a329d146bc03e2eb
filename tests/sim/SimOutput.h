// Reading the simulator's JSON lines in tests: numbers by key, and runs
// compared without the step times of the summary line, which are measured
// wall-clock figures rather than behaviour.
#pragma once

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Where the number after "key": starts and ends in a JSON line; npos when
// the key is missing.
inline std::pair<std::size_t, std::size_t> numberSpan(const std::string& line, const std::string& key)
{
    std::string quoted = "\"";
    quoted.append(key).append("\":");
    const std::size_t at = line.find(quoted);
    if (at == std::string::npos) return {std::string::npos, std::string::npos};
    const std::size_t start = at + quoted.size();
    return {start, line.find_first_of(",}", start)};
}

inline double numberAfter(const std::string& line, const std::string& key)
{
    const auto [start, end] = numberSpan(line, key);
    return start == std::string::npos ? -1 : std::stod(line.substr(start, end - start));
}

// The lines of a run without the step times, which are measured.
inline std::vector<std::string> withoutStepTimes(std::vector<std::string> lines)
{
    for (std::string& line : lines) {
        for (const char* key : {"step_max_us", "step_p99_us", "step_wall_max_us", "step_wall_p99_us"}) {
            const auto [start, end] = numberSpan(line, key);
            if (start == std::string::npos) continue;
            std::string masked(line, 0, start);
            masked.push_back('_');
            if (end != std::string::npos) masked.append(line, end, std::string::npos);
            line = std::move(masked);
        }
    }
    return lines;
}

// The same for a run's whole output.
inline std::string withoutStepTimes(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    std::string joined;
    for (const std::string& line : withoutStepTimes(std::move(lines)))
        joined.append(line).push_back('\n');
    return joined;
}
