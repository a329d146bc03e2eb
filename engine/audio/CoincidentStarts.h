// Identical effects started at one moment play as one: several hits of one
// frame each ask for the same sound, and played together they would only
// add up to a louder copy of it. A backend asks started() before it plays a
// file; while the same file started within the backend's `window` of its
// own clock (mixer buffers, microseconds) the earlier start's id answers,
// and stopping that id stops the one sound both asked for.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace eng {

class CoincidentStarts {
  public:
    explicit CoincidentStarts(std::uint64_t window) : window_(window) {}

    // The id of `file` started less than `window` before `now`, or 0.
    [[nodiscard]] unsigned playing(const std::string& file, std::uint64_t now) const;
    void started(const std::string& file, unsigned id, std::uint64_t now);
    // The sound of `id` was stopped: a later start of its file plays anew.
    void stopped(unsigned id);
    void forget(const std::string& file) { starts_.erase(file); }

  private:
    struct Start {
        unsigned id;
        std::uint64_t at;
    };
    std::uint64_t window_;
    std::map<std::string, Start> starts_;
};

} // namespace eng
