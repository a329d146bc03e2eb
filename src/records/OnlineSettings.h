// What the player chose about the online boards, kept in "online.json" in
// the data folder: whether runs are published (never until the player says
// so), and at which server. Written whole and atomically; a damaged file
// reads as the defaults.
#pragma once

#include <string>

struct OnlineSettings {
    static constexpr const char* kFileName = "online.json";

    enum class Consent { Unasked, Yes, Never };
    // "Not now" leaves it Unasked: the question comes again with the next run.
    Consent consent = Consent::Unasked;
    std::string server; // empty: none set

    // Runs go out only when the player said yes and a server is set.
    [[nodiscard]] bool publishing() const { return consent == Consent::Yes && !server.empty(); }

    // http:// or https:// and a host: what a server address may be.
    static bool validServer(const std::string& url);

    static OnlineSettings load(const std::string& folder);
    bool save(const std::string& folder) const;
};
