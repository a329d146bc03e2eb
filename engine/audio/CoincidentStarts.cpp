/*
 * Keeps the latest start of each file, looked up by name in playing and by id in stopped.
 */
#include "audio/CoincidentStarts.h"

namespace eng {

unsigned CoincidentStarts::playing(const std::string& file, std::uint64_t now) const
{
    const auto it = starts_.find(file);
    // An earlier now is ruled out first, as the unsigned subtraction would wrap.
    if (it == starts_.end() || now < it->second.at || now - it->second.at >= window_) return 0;
    return it->second.id;
}

void CoincidentStarts::started(const std::string& file, unsigned id, std::uint64_t now)
{
    if (id != 0) starts_[file] = {id, now};
}

void CoincidentStarts::stopped(unsigned id)
{
    for (auto it = starts_.begin(); it != starts_.end(); ++it) {
        if (it->second.id != id) continue;
        starts_.erase(it);
        return;
    }
}

} // namespace eng
