/*
 * Loads or makes a signing key pair for a folder and keeps names and tickets per server as JSON.
 * The key is read or written once, at opening; the rest lives in state_ as text. Each accessor
 * parses that text anew, and each change dumps it back into state_ and then rewrites the whole
 * file. openOrCreate() has to come first, as it sets the folder that saving uses.
 */
#include "online/ClientIdentity.h"

#include "records/JsonFields.h"

#include "Encoding.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Written to a temporary file with `mode`, flushed to the disk and renamed
// over `path`: a crash leaves the old file or the new one, never half.
bool writeAtomically(const fs::path& path, const std::string& text, mode_t mode)
{
    const std::string temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // open() applies the mode only to a file it creates, and through the umask; fchmod sets it
    // exactly, also on a temporary file left from before.
    bool ok = ::fchmod(fd, mode) == 0;
    for (std::size_t done = 0; ok && done < text.size();) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0)
            ok = false;
        else
            done += static_cast<std::size_t>(n);
    }
    // The calls stand before `&& ok` so that the descriptor is closed even after a failed write.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

std::optional<std::string> readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

json stateOf(const std::string& text)
{
    // Parsing without exceptions gives a discarded value for bad text, which is no object and so
    // becomes an empty one.
    json state = json::parse(text, nullptr, false);
    return state.is_object() ? state : json::object();
}

} // namespace

std::optional<ClientIdentity> ClientIdentity::openOrCreate(const std::string& folder, std::string& error)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    ClientIdentity identity;
    identity.folder_ = folder;
    const fs::path keyFile = fs::path(folder) / "leaderboard.key";
    if (const auto text = readAll(keyFile)) {
        const auto secret = encoding::fromHex(*text, signing::secretKeyBytes);
        if (!secret) {
            // A key file that does not decode is left as it is, not replaced by a new key.
            error = keyFile.string() + " is not a key this program wrote";
            return std::nullopt;
        }
        identity.keys_.secretKey = *secret;
        // An Ed25519 secret key ends with its public key.
        identity.keys_.publicKey.assign(secret->end() - signing::publicKeyBytes, secret->end());
    } else {
        identity.keys_ = signing::generate();
        if (!writeAtomically(keyFile, encoding::hex(identity.keys_.secretKey), 0600)) {
            error = "cannot write ";
            error += keyFile.string();
            return std::nullopt;
        }
    }
    identity.state_ = readAll(fs::path(folder) / "leaderboard.json").value_or("{}");
    return identity;
}

std::string ClientIdentity::publicKeyHex() const { return encoding::hex(keys_.publicKey); }

std::string ClientIdentity::nameAt(const std::string& server) const
{
    const json state = stateOf(state_);
    const auto it = state.find(server);
    return it == state.end() ? std::string() : jsonfields::text(*it, "name");
}

std::string ClientIdentity::requestedNameAt(const std::string& server) const
{
    const json state = stateOf(state_);
    const auto it = state.find(server);
    if (it == state.end()) return {};
    return jsonfields::text(*it, "requested", jsonfields::text(*it, "name"));
}

bool ClientIdentity::setNameAt(const std::string& server, const std::string& name, const std::string& requested)
{
    json state = stateOf(state_);
    // operator[] adds a null member for an unknown server, which is then made an object.
    if (!state[server].is_object()) state[server] = json::object();
    state[server]["name"] = name;
    state[server]["requested"] = requested.empty() ? name : requested;
    state_ = state.dump(2);
    return saveState();
}

std::string ClientIdentity::takeTicket(const std::string& server)
{
    json state = stateOf(state_);
    // Checked with contains() first, since operator[] would add what is missing.
    if (!state.contains(server) || !state[server].is_object() || !state[server].contains("ticket") ||
        !state[server]["ticket"].is_string())
        return {};
    const std::string ticket = state[server]["ticket"].get<std::string>();
    // Removed before it is returned, so a second call finds none.
    state[server].erase("ticket");
    state_ = state.dump(2);
    saveState();
    return ticket;
}

bool ClientIdentity::keepTicket(const std::string& server, const std::string& ticket)
{
    json state = stateOf(state_);
    if (!state[server].is_object()) state[server] = json::object();
    state[server]["ticket"] = ticket;
    // Memory changes before the file, so after a false return state_ still holds the new ticket.
    state_ = state.dump(2);
    return saveState();
}

bool ClientIdentity::saveState() { return writeAtomically(fs::path(folder_) / "leaderboard.json", state_, 0600); }
