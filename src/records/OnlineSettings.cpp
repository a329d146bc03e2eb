/*
 * Reads and writes the player's online choices as a small JSON object, checking each field by
 * itself on the way in, so that one bad value leaves only that field at its default.
 */
#include "records/OnlineSettings.h"

#include "records/JsonFields.h"

#include "data/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

// Indexed by the numeric value of Consent for both loading and saving, so the order must match the
// enum.
constexpr const char* kConsentNames[] = {"unasked", "yes", "never"};

std::string pathIn(const std::string& folder)
{
    return (std::filesystem::path(folder) / OnlineSettings::kFileName).string();
}

} // namespace

OnlineSettings OnlineSettings::load(const std::string& folder)
{
    OnlineSettings settings;
    std::ifstream in(pathIn(folder), std::ios::binary);
    if (!in) return settings;
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken JSON yields a discarded value, which is no object and so
    // ends in the defaults below.
    const nlohmann::json file = nlohmann::json::parse(text.str(), nullptr, false);
    if (!file.is_object()) return settings;
    const std::string consent = jsonfields::text(file, "consent");
    for (int i = 0; i < 3; ++i) {
        if (consent == kConsentNames[i]) settings.consent = Consent(i);
    }
    const std::string server = jsonfields::text(file, "server");
    if (validServer(server)) settings.server = server;
    return settings;
}

bool OnlineSettings::save(const std::string& folder) const
{
    const nlohmann::json file{{"consent", kConsentNames[int(consent)]}, {"server", server}};
    return eng::AtomicFile::write(pathIn(folder), file.dump(2), true).empty();
}

bool OnlineSettings::validServer(const std::string& url)
{
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!url.starts_with(scheme)) continue;
        const std::string_view rest = std::string_view(url).substr(scheme.size());
        const std::string_view host = rest.substr(0, rest.find('/'));
        return !host.empty() && host.find_first_of(" \t\r\n@") == std::string_view::npos && url.size() <= 200;
    }
    return false;
}
