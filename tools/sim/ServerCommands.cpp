/*
 * Talks to a leaderboard server over HTTP: submits a replay and waits for its verdict, stores a
 * ticket for a later submit, or prints a board. runServerCommand parses the arguments into one
 * ClientOptions and returns what submit, keepTicket or board returns. Requests go through call, so
 * an unreachable server reaches each caller as an empty optional and ends in 2. The server's
 * answers are printed to stdout as JSON or as a table, local failures to stderr. A ticket from the
 * server goes into each message that the store folder's key signs.
 */
#include "ServerCommands.h"

#include "Encoding.h"
#include "Signing.h"
#include "online/ClientIdentity.h"

#include "app/GameIdentity.h"
#include "data/UserStore.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

namespace {

using json = nlohmann::json;

// Shared by all three commands. parse does not check that an option belongs to the command, so one
// the command has no use for is accepted and left unread.
struct ClientOptions {
    std::string server;
    std::string name;
    std::string store;
    std::string file;
    std::string level;
    bool week = false;
    bool json = false;
};

// Starts at index 1 because args[0] is the command. A repeated option keeps its last value, but a
// second file name is an error, since file is filled only while empty. On false, options may be
// half filled.
bool parse(const std::vector<std::string>& args, ClientOptions& options, std::string& error)
{
    // Points each option name at the field it fills: a new option that takes a value needs only a
    // field and an entry here.
    const std::map<std::string, std::string*> withValue{{"--server", &options.server},
                                                        {"--name", &options.name},
                                                        {"--store", &options.store},
                                                        {"--level", &options.level}};
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--week") {
            options.week = true;
        } else if (const auto it = withValue.find(arg); it != withValue.end()) {
            // The next argument is taken as the value whatever it looks like: "--name --week" sets
            // the name to "--week".
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            *it->second = args[++i];
        } else if (!arg.starts_with("--") && options.file.empty()) {
            options.file = arg;
        } else {
            error = "unexpected argument ";
            error += arg;
            return false;
        }
    }
    while (options.server.ends_with("/"))
        options.server.pop_back();
    // An empty server fails here too, which makes --server compulsory for every command.
    if (!options.server.starts_with("http://") && !options.server.starts_with("https://")) {
        error = "--server needs an http:// URL";
        return false;
    }
    if (options.store.empty()) options.store = eng::UserStore::defaultDirectory(gameIdentity().programName);
    return true;
}

// One request; nothing (said on stderr) when the server cannot be reached.
std::optional<std::pair<int, json>> call(httplib::Client& client, const std::string& method, const std::string& path,
                                         const json& body = nullptr)
{
    // Any method but "GET" is sent as a POST, and body is used only then. A reply with an error
    // status still counts as a result and goes back to the caller; only a missing reply is empty.
    auto result = method == "GET" ? client.Get(path) : client.Post(path, body.dump(), "application/json");
    if (!result) {
        std::cerr << "astrorescue-sim: the server cannot be reached (" << httplib::to_string(result.error()) << ")\n";
        return std::nullopt;
    }
    // The last argument turns parse exceptions off, so bad text gives a discarded value. It is
    // replaced by an error object that callers can print, next to the unchanged HTTP status.
    json parsed = json::parse(result->body, nullptr, false);
    if (parsed.is_discarded()) parsed = json{{"status", "error"}, {"reason", "the server's answer is not JSON"}};
    // Copies the header into the JSON, where submit's retry loop reads it. Without the header the
    // text is empty.
    if (result->status == 503 || result->status == 429) parsed["retryAfter"] = result->get_header_value("Retry-After");
    return std::pair{result->status, parsed};
}

// Empty both when no reply came and when the server refused. Either case has already been printed,
// so callers just return.
std::optional<std::string> ticket(httplib::Client& client, const ClientIdentity& identity)
{
    const auto answer = call(client, "POST", "/api/tickets", json{{"key", identity.publicKeyHex()}});
    if (!answer) return std::nullopt;
    if (answer->first != 200 || !answer->second.contains("ticket")) {
        std::cout << answer->second.dump() << '\n';
        return std::nullopt;
    }
    return answer->second["ticket"].get<std::string>();
}

// Makes sure the key has a name at this server, spending a ticket of its own, apart from the one
// for the run.
bool registerName(httplib::Client& client, ClientIdentity& identity, const ClientOptions& options)
{
    // The default name takes the first six hex digits of the key: one that begins 041275 gives
    // "PILOT-041275".
    const std::string wanted = options.name.empty() ? "PILOT-" + identity.publicKeyHex().substr(0, 6) : options.name;
    // Without --name any name already held is kept. Otherwise a player registered as ADA would be
    // renamed to the default by the next submit that leaves the option out.
    if (identity.nameAt(options.server) == wanted || (options.name.empty() && !identity.nameAt(options.server).empty()))
        return true;
    const auto nameTicket = ticket(client, identity);
    if (!nameTicket) return false;
    // The signature covers this ticket and this name, so the request must carry exactly the same
    // two values.
    const auto signature = signing::sign(identity.keys().secretKey, signing::nameMessage(*nameTicket, wanted));
    const auto answer = call(client, "POST", "/api/players",
                             json{{"key", identity.publicKeyHex()},
                                  {"name", wanted},
                                  {"ticket", *nameTicket},
                                  {"signature", encoding::hex(signature)}});
    if (!answer) return false;
    if (answer->first != 200) {
        std::cout << answer->second.dump() << '\n';
        return false;
    }
    // Stored only after a 200, so a registration that failed is tried again by the next submit.
    identity.setNameAt(options.server, wanted);
    return true;
}

// The file and the identity are opened before anything is sent. A name or ticket the server turns
// down gives 2, not 1, because the replay was never submitted.
int submit(const ClientOptions& options)
{
    std::ifstream in(options.file, std::ios::binary);
    if (!in) {
        std::cerr << "astrorescue-sim: cannot read " << options.file << '\n';
        return 2;
    }
    // These raw bytes are what gets signed; base64 is only their form inside the JSON body.
    const std::vector<std::uint8_t> replay((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto identity = ClientIdentity::openOrCreate(options.store, error);
    if (!identity) {
        std::cerr << "astrorescue-sim: " << error << '\n';
        return 2;
    }
    httplib::Client client(options.server);
    client.set_read_timeout(30);
    client.set_tcp_nodelay(true);
    if (!registerName(client, *identity, options)) return 2;
    // A ticket stored earlier by keepTicket comes first; an empty string means there is none, and
    // a fresh one is requested.
    std::string runTicket = identity->takeTicket(options.server);
    if (runTicket.empty()) {
        const auto fresh = ticket(client, *identity);
        if (!fresh) return 2;
        runTicket = *fresh;
    }
    const auto signature = signing::sign(identity->keys().secretKey, signing::submissionMessage(runTicket, replay));
    const json body{{"key", identity->publicKeyHex()},
                    {"ticket", runTicket},
                    {"replay", encoding::base64(replay)},
                    {"signature", encoding::hex(signature)}};
    // A busy server says when to come back; a few tries, then give up.
    std::optional<std::pair<int, json>> answer;
    // Only 503 is retried, with the same signed body. After ten of them the last answer falls
    // through to the 202 check and is printed with exit 1. The pauses add up to at most 10 x 30 =
    // 300 seconds.
    for (int attempt = 0; attempt < 10; ++attempt) {
        answer = call(client, "POST", "/api/submissions", body);
        if (!answer) return 2;
        if (answer->first != 503) break;
        // atoi gives 0 for empty or non-numeric text, which the clamp raises to 1 second; "120" is
        // cut to 30.
        std::this_thread::sleep_for(
            std::chrono::seconds(std::clamp(std::atoi(answer->second.value("retryAfter", "1").c_str()), 1, 30)));
    }
    // 202 means the replay was taken in but not yet judged, so the verdict is polled for by id
    // below.
    if (answer->first != 202) {
        std::cout << answer->second.dump() << '\n';
        return 1;
    }
    std::string status = "/api/submissions/";
    status += std::to_string(answer->second["id"].get<std::int64_t>());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < deadline) {
        const auto verdict = call(client, "GET", status);
        if (!verdict) return 2;
        // Anything but the two final states counts as still pending, including an error reply or
        // one without a status, and the loop goes on until the deadline.
        const std::string state = verdict->second.value("status", "");
        if (state == "accepted" || state == "refused") {
            std::cout << verdict->second.dump() << '\n';
            return state == "accepted" ? 0 : 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::cerr << "astrorescue-sim: no verdict from the server in 5 minutes\n";
    return 2;
}

// Prints the ticket only after it has been stored, so a script that sees the line knows the next
// submit can find it.
int keepTicket(const ClientOptions& options)
{
    std::string error;
    auto identity = ClientIdentity::openOrCreate(options.store, error);
    if (!identity) {
        std::cerr << "astrorescue-sim: " << error << '\n';
        return 2;
    }
    httplib::Client client(options.server);
    const auto fresh = ticket(client, *identity);
    if (!fresh || !identity->keepTicket(options.server, *fresh)) return 2;
    std::cout << json{{"ticket", *fresh}}.dump() << '\n';
    return 0;
}

// Opens no identity: reading a board takes neither key nor ticket.
int board(const ClientOptions& options)
{
    httplib::Client client(options.server);
    const std::string name = options.level.empty() ? "game" : options.level;
    // Level C with --week asks for "/api/boards/C?period=week".
    const auto answer = call(client, "GET", "/api/boards/" + name + (options.week ? "?period=week" : ""));
    if (!answer) return 2;
    // An answer other than 200 is printed as JSON even without --json, since the table needs
    // entries.
    if (options.json || answer->first != 200) {
        std::cout << answer->second.dump() << '\n';
        return answer->first == 200 ? 0 : 1;
    }
    std::cout << "board " << name << (options.week ? " (this week)" : " (all time)") << '\n';
    for (const auto& e : answer->second["entries"]) {
        // A field absent from an entry prints as 0 or as empty text.
        std::cout << e.value("rank", 0) << ". " << e.value("name", "") << "  " << e.value("score", 0) << "  "
                  << e.value("stars", 0) << " stars  " << e.value("levels", 0) << " levels  run " << e.value("run", 0)
                  << '\n';
    }
    return 0;
}

} // namespace

// Keep this list in step with runServerCommand, where whatever is neither submit nor ticket runs
// as board.
bool isServerCommand(const std::string& command)
{
    return command == "submit" || command == "board" || command == "ticket";
}

const char* serverCommandsUsage()
{
    return "       astrorescue-sim submit --server URL [--name NAME] [--store DIR] FILE\n"
           "       astrorescue-sim ticket --server URL [--store DIR]\n"
           "       astrorescue-sim board --server URL [--level A-L] [--week] [--json]\n";
}

int runServerCommand(const std::vector<std::string>& args)
{
    encoding::initialise();
    ClientOptions options;
    std::string error;
    if (!parse(args, options, error)) {
        std::cerr << "astrorescue-sim: " << error << '\n' << serverCommandsUsage();
        return 2;
    }
    if (args[0] == "submit") {
        // Checked here and not in parse, because the other commands need no file.
        if (options.file.empty()) {
            std::cerr << "astrorescue-sim: submit needs a replay FILE\n";
            return 2;
        }
        return submit(options);
    }
    if (args[0] == "ticket") return keepTicket(options);
    return board(options);
}
