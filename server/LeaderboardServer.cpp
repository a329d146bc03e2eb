/*
 * Serves the leaderboard's HTTP API and its static pages from the store, the verifier and the top
 * pages. The constructor registers the routes; bind must succeed before run, which serves until
 * stop. A posted body is parsed, then counted against the rate limits, and names and submissions
 * must also carry a valid signature. A replay that passes the verifier's quick check is queued in
 * the store and the workers are notified; the client asks for the outcome later by the id it was
 * given.
 */
#include "LeaderboardServer.h"

#include "Encoding.h"
#include "PlayerName.h"
#include "Requests.h"
#include "Signing.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <string_view>
#include <sys/socket.h>

namespace {

using json = nlohmann::json;

void reply(httplib::Response& response, int status, const json& body)
{
    response.status = status;
    // dump throws on a string that is not valid UTF-8; inside a route the exception handler then
    // turns that into a 500.
    response.set_content(body.dump(), "application/json");
}

// Answers with status "error" and records nothing. A submission turned down through refuse says
// "refused" instead and is recorded in the store.
void error(httplib::Response& response, int status, const std::string& reason)
{
    reply(response, status, json{{"status", "error"}, {"reason", reason}});
}

json runJson(const VerifiedRun& run)
{
    return {{"board", run.board},
            {"score", run.score},
            {"stars", run.stars},
            {"levels", run.levelsCleared},
            {"gameMs", run.gameMilliseconds},
            {"reachedEnding", run.reachedEnding}};
}

// The fields shared with runJson have the same names there, so a client can read a board entry and
// an accepted run alike. The date is sent as milliseconds, unformatted.
json entryJson(const BoardEntry& e)
{
    return {{"rank", e.rank},
            {"name", e.name},
            {"key", e.key},
            {"run", e.runId},
            {"score", e.score},
            {"stars", e.stars},
            {"levels", e.levels},
            {"gameMs", e.gameMilliseconds},
            {"reachedEnding", e.reachedEnding},
            {"date", e.receivedMs}};
}

// "game", or a level "A-L" (each a number from 1 to 99).
bool validBoard(const std::string& board)
{
    if (board == "game") return true;
    // One or two digits without a leading zero: "7" and "12" pass, "0", "07" and "100" do not.
    auto number = [](std::string_view part) {
        return !part.empty() && part.size() <= 2 && part.front() >= '1' && part.front() <= '9' &&
               part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Only the first dash splits the name, so "1-2-3" becomes "1" and "2-3", and the second part
    // fails for its length.
    const auto dash = board.find('-');
    if (dash == std::string::npos) return false;
    const std::string_view text(board);
    return number(text.substr(0, dash)) && number(text.substr(dash + 1));
}

// The week a board request asks for: 0 for all time.
std::optional<std::int64_t> requestedWeek(const httplib::Request& request, std::int64_t nowMs)
{
    const std::string period = request.has_param("period") ? request.get_param_value("period") : "all";
    // A week parameter is ignored here. Nothing, as opposed to 0, tells the caller that the
    // request is malformed.
    if (period == "all") return 0;
    if (period != "week") return std::nullopt;
    if (!request.has_param("week")) return LeaderboardStore::weekOf(nowMs);
    const std::string text = request.get_param_value("week");
    // Seven digits at most, so stoll can neither overflow nor meet a sign or a letter.
    if (text.empty() || text.size() > 7 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::int64_t week = std::stoll(text);
    // 0 already stands for all time, so asking for week 0 is refused rather than answered with the
    // wrong list.
    return week > 0 ? std::optional(week) : std::nullopt;
}

// The routes that use this let only digits through, so length is the one thing left to check. A
// 64-bit integer holds any 18-digit number but not every 19-digit one; a longer id gives nothing,
// and the callers answer 404.
std::optional<std::int64_t> pathNumber(const httplib::Request& request)
{
    const std::string text = request.matches[1];
    if (text.empty() || text.size() > 18) return std::nullopt;
    return std::stoll(text);
}

} // namespace

// The limiters read settings_ and not the parameter, which has been moved from by then. This
// relies on settings_ being declared before them in the class, since members are initialised in
// that order. http_ must exist before routes() runs.
LeaderboardServer::LeaderboardServer(LeaderboardStore& store, RunVerifier& verifier, VerificationWorkers* workers,
                                     TopPages& topPages, ServerSettings settings, Clock clock)
    : store_(store), verifier_(verifier), workers_(workers), settings_(std::move(settings)), clock_(std::move(clock)),
      byKey_(settings_.ratePerSecond, settings_.rateBurst), byAddress_(settings_.ratePerSecond, settings_.rateBurst),
      http_(std::make_unique<httplib::Server>()), topPages_(topPages)
{
    routes();
}

LeaderboardServer::~LeaderboardServer() = default;

// Returns the port in use, or -1 on failure. Port 0 asks the system for any free port, so the
// caller has to read the result to learn which one it got.
int LeaderboardServer::bind(const std::string& host, int port)
{
    const int bound = port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, port) ? port : -1);
    // The library listens with a backlog of 5: many clients connecting at
    // once would find their connections dropped. Listening again on the same
    // socket raises it.
    if (bound >= 0 && listenSocket_ >= 0) ::listen(listenSocket_, SOMAXCONN);
    return bound;
}

// Blocks while serving, so stop has to be called from another thread.
bool LeaderboardServer::run() { return http_->listen_after_bind(); }

void LeaderboardServer::stop() { http_->stop(); }

void LeaderboardServer::routes()
{
    httplib::Server& http = *http_;
    const int threads = settings_.httpThreads;
    // The library calls this when it starts listening, and it owns and deletes the pool it is
    // given.
    http.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // Larger bodies are answered 413 before they are read.
    http.set_payload_max_length(requests::maxBodyBytes);
    // Seconds. A connection occupies a pool thread for as long as it is open, so these limits free
    // the thread of a client that stalls or stays idle.
    http.set_read_timeout(10);
    http.set_write_timeout(10);
    http.set_keep_alive_timeout(5);
    // Clients keep their connections: the library listens with a short
    // backlog, and many clients reconnecting at once would overflow it.
    http.set_keep_alive_max_count(100000);
    // Headers and body go out in two writes: without this, a kept-alive
    // connection waits for the peer's delayed acknowledgement (40 ms) on each.
    http.set_tcp_nodelay(true);
    // Replaces the library's own socket setup, hence the explicit call to the default. It runs
    // while bind creates the socket, which is how listenSocket_ is known when bind listens again.
    http.set_socket_options([this](socket_t socket) {
        httplib::default_socket_options(socket);
        listenSocket_ = socket;
    });
    // Catches what a route handler throws. The details go to the log, and the client sees only a
    // fixed text.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::cerr << "astrorescue-server: " << e.what() << '\n';
        } catch (...) {
            std::cerr << "astrorescue-server: unknown failure\n";
        }
        error(response, 500, "internal error");
    });
    // For the folders mounted below: browsers compile a wasm module while it downloads only if it
    // arrives as application/wasm.
    for (const auto& [ext, type] :
         {std::pair{"wasm", "application/wasm"}, std::pair{"data", "application/octet-stream"},
          std::pair{"webmanifest", "application/manifest+json"}})
        http.set_file_extension_and_mimetype_mapping(ext, type);

    http.Get("/api/info", [this](const auto& q, auto& r) { getInfo(q, r); });
    http.Post("/api/tickets", [this](const auto& q, auto& r) { postTicket(q, r); });
    http.Post("/api/players", [this](const auto& q, auto& r) { postName(q, r); });
    http.Post("/api/submissions", [this](const auto& q, auto& r) { postSubmission(q, r); });
    http.Get(R"(/api/submissions/(\d+))", [this](const auto& q, auto& r) { getSubmission(q, r); });
    // A pattern must match the whole path and this one admits no slash, so it does not swallow the
    // players route below. It still lets through names such as "abc", which validBoard turns down.
    http.Get(R"(/api/boards/([a-z0-9-]+))", [this](const auto& q, auto& r) { getBoard(q, r); });
    http.Get(R"(/api/boards/([a-z0-9-]+)/players/([0-9a-f]{64}))",
             [this](const auto& q, auto& r) { getStanding(q, r); });
    http.Get(R"(/api/runs/(\d+)/replay)", [this](const auto& q, auto& r) { getReplay(q, r); });
    // A missing folder is only logged, and the API works without it. Mount points are tried in the
    // order they are added, so a path under /play is looked up in the web folder before the page
    // folder.
    if (!settings_.webFolder.empty() && !http.set_mount_point("/play", settings_.webFolder))
        std::cerr << "astrorescue-server: no browser build in " << settings_.webFolder << " (scripts/web.sh build)\n";
    if (!settings_.pageFolder.empty() && !http.set_mount_point("/", settings_.pageFolder))
        std::cerr << "astrorescue-server: no leaderboard page in " << settings_.pageFolder << '\n';
}

// True means the 429 has already been written and the caller must return without touching the
// response. An empty key limits by address alone.
bool LeaderboardServer::limited(const httplib::Request& request, httplib::Response& response, const std::string& key)
{
    const std::int64_t now = clock_();
    int retry = 1;
    // The address is asked first: when it is over its limit, the key's limiter is not consulted,
    // so those requests do not count against the key.
    if (byAddress_.allow(request.remote_addr, now, retry) && (key.empty() || byKey_.allow(key, now, retry)))
        return false;
    response.set_header("Retry-After", std::to_string(retry));
    error(response, 429, "too many requests");
    return true;
}

void LeaderboardServer::getInfo(const httplib::Request&, httplib::Response& response)
{
    const StoreStats stats = store_.stats();
    // With GameReplayVerifier, this version is the one check compares a replay's with, so a client
    // can tell beforehand whether its recordings would be refused as foreign.
    reply(response, 200,
          {{"version", verifier_.version()},
           {"maxReplayBytes", requests::maxReplayBytes},
           {"queued", stats.queued},
           {"runs", stats.runs},
           {"players", stats.players},
           {"rejected", stats.rejected},
           {"week", LeaderboardStore::weekOf(clock_())}});
}

void LeaderboardServer::postTicket(const httplib::Request& request, httplib::Response& response)
{
    auto parsed = requests::parseTicket(request.body);
    // A body that cannot be parsed yields no key, so it counts against the address only. The 400
    // is written only if limited has not already answered.
    if (const auto* bad = std::get_if<RequestError>(&parsed)) {
        if (!limited(request, response, "")) error(response, 400, bad->reason);
        return;
    }
    const auto& ticket = std::get<TicketRequest>(parsed);
    if (limited(request, response, ticket.key)) return;
    // Read once, so the time the store is given and the time the client is told are the same.
    const std::int64_t now = clock_();
    reply(response, 200, {{"ticket", store_.issueTicket(ticket.key, now)}, {"issued", now}});
}

void LeaderboardServer::postName(const httplib::Request& request, httplib::Response& response)
{
    auto parsed = requests::parseName(request.body);
    if (const auto* bad = std::get_if<RequestError>(&parsed)) {
        if (!limited(request, response, "")) error(response, 400, bad->reason);
        return;
    }
    const auto& name = std::get<NameRequest>(parsed);
    if (limited(request, response, name.key)) return;
    if (const auto problem = player_name::problem(name.name)) return error(response, 400, *problem);
    // The signature covers ticket and name together, so one made for a certain name does not hold
    // for another. The store is asked to set the name only after this passes.
    if (!signing::verify(name.publicKey, signing::nameMessage(name.ticket, name.name), name.signature))
        return error(response, 403, "the signature does not match the key");
    switch (store_.setName(name.key, name.name, name.ticket, clock_())) {
    case LeaderboardStore::NameResult::Set:
        return reply(response, 200, {{"status", "ok"}, {"name", name.name}});
    case LeaderboardStore::NameResult::Taken:
        return error(response, 409, "the name is taken");
    case LeaderboardStore::NameResult::BadTicket:
        return error(response, 403, "unknown, used or expired ticket");
    }
}

// Records the refusal, then answers. Callers pass an empty replay when the bytes are not to be
// kept, and an empty key when the body could not be parsed. A negative step means that no step
// applies, and the field is left out.
void LeaderboardServer::refuse(httplib::Response& response, int status, const std::string& key,
                               const RunRefusal& refusal, const std::vector<std::uint8_t>& replay)
{
    store_.recordRejection(0, key, refusal, clock_(), replay);
    json body{{"status", "refused"}, {"reason", refusal.reason}, {"detail", refusal.detail}};
    if (refusal.step >= 0) body["step"] = refusal.step;
    reply(response, status, body);
}

void LeaderboardServer::postSubmission(const httplib::Request& request, httplib::Response& response)
{
    auto parsed = requests::parseSubmit(request.body);
    if (const auto* bad = std::get_if<RequestError>(&parsed)) {
        if (limited(request, response, "")) return;
        return refuse(response, 400, "", {"malformed request", bad->reason, -1}, {});
    }
    const auto& submit = std::get<SubmitRequest>(parsed);
    if (limited(request, response, submit.key)) return;
    // Unsigned bytes are counted but not kept: anyone could fill the disk with them.
    if (!signing::verify(submit.publicKey, signing::submissionMessage(submit.ticket, submit.replay), submit.signature))
        return refuse(response, 403, submit.key, {"bad signature", "the signature does not match the key", -1}, {});
    // With GameReplayVerifier this decodes the replay and looks at its version and recorded start
    // without playing it, so a damaged or foreign one takes no place in the queue. The signature
    // has matched by now, so the bytes are passed on to be kept.
    if (const auto refusal = verifier_.check(submit.replay))
        return refuse(response, 422, submit.key, *refusal, submit.replay);

    const auto queued = store_.submit(submit.key, submit.ticket, submit.replay, clock_(), settings_.queueLimit);
    using Result = LeaderboardStore::SubmitResult;
    switch (queued.result) {
    case Result::Queued:
        // There may be no workers; the submission is then queued all the same. 202 promises only
        // that it was taken in, and the id leads to the outcome.
        if (workers_ != nullptr) workers_->notify();
        return reply(response, 202, {{"status", "queued"}, {"id", queued.id}});
    // A full queue says nothing about the replay, so this goes through error and is not recorded
    // as a rejection.
    case Result::Busy:
        response.set_header("Retry-After", "5");
        return error(response, 503, "the verification queue is full");
    case Result::UnknownPlayer:
        return error(response, 403, "register a name for this key first");
    // Refused for the request, not the replay: counted, the bytes not kept
    // again (a duplicate's replay is kept with its run).
    case Result::BadTicket:
        return refuse(response, 403, submit.key, {"bad ticket", "unknown or expired ticket for this key", -1}, {});
    case Result::UsedTicket:
        return refuse(response, 409, submit.key, {"used ticket", "this ticket was already used", -1}, {});
    case Result::Duplicate:
        return refuse(response, 409, submit.key, {"duplicate replay", "this replay was already submitted", -1}, {});
    }
}

void LeaderboardServer::getSubmission(const httplib::Request& request, httplib::Response& response)
{
    const auto id = pathNumber(request);
    // An id too long for pathNumber gets a default status. The cases that read *id rely on that
    // default being Unknown.
    const SubmissionStatus status = id ? store_.status(*id) : SubmissionStatus{};
    using State = SubmissionStatus::State;
    switch (status.state) {
    case State::Unknown:
        return error(response, 404, "no such submission");
    case State::Queued:
        return reply(response, 200, {{"status", "queued"}, {"id", *id}});
    case State::Accepted:
        return reply(response, 200, {{"status", "accepted"}, {"id", *id}, {"outcome", runJson(status.run)}});
    // Still a 200, since the lookup itself succeeded; the refusal is in the body. The 4xx answers
    // of refuse belong to the post.
    case State::Refused: {
        json body{
            {"status", "refused"}, {"id", *id}, {"reason", status.refusal.reason}, {"detail", status.refusal.detail}};
        if (status.refusal.step >= 0) body["step"] = status.refusal.step;
        return reply(response, 200, body);
    }
    }
}

void LeaderboardServer::getBoard(const httplib::Request& request, httplib::Response& response)
{
    const std::string board = request.matches[1];
    const auto week = requestedWeek(request, clock_());
    // Checked before the page is looked up, so only well-formed board names and weeks reach
    // topPages_ and the store.
    if (!validBoard(board) || !week) return error(response, 400, "boards are game or A-L, periods all or week");
    // The function builds the page from the store's first 100 entries. It captures locals by
    // reference, so it must not be kept or run after this call returns.
    const std::string body = topPages_.get(board, *week, clock_(), [&] {
        json list = json::array();
        for (const BoardEntry& e : store_.top(board, *week, 100))
            list.push_back(entryJson(e));
        return json{{"board", board}, {"week", *week}, {"entries", list}}.dump();
    });
    // No status is set here: the library sends 200 for a handled request that leaves it open.
    response.set_content(body, "application/json");
}

void LeaderboardServer::getStanding(const httplib::Request& request, httplib::Response& response)
{
    const std::string board = request.matches[1];
    const std::string key = request.matches[2];
    const auto week = requestedWeek(request, clock_());
    if (!validBoard(board) || !week) return error(response, 400, "boards are game or A-L, periods all or week");
    const auto standing = store_.standing(board, *week, key, 5);
    // Reached for a well-formed board the player has no entry on; a malformed name was answered
    // 400 above.
    if (!standing) return error(response, 404, "no entry for this player on this board");
    json neighbours = json::array();
    for (const BoardEntry& e : standing->neighbours)
        neighbours.push_back(entryJson(e));
    reply(response, 200,
          {{"board", board},
           {"week", *week},
           {"rank", standing->own.rank},
           {"entry", entryJson(standing->own)},
           {"neighbours", neighbours}});
}

void LeaderboardServer::getReplay(const httplib::Request& request, httplib::Response& response)
{
    const auto id = pathNumber(request);
    const auto replay = id ? store_.replay(*id) : std::nullopt;
    if (!replay) return error(response, 404, "no such run");
    // Run 42 is offered as run-42.replay. The id is a number by now, so the quoted name needs no
    // escaping.
    std::string disposition = "attachment; filename=\"run-";
    disposition += std::to_string(*id);
    disposition += ".replay\"";
    response.set_header("Content-Disposition", disposition);
    // Built from the iterator range because a replay is binary: a zero byte inside it must not end
    // the string.
    response.set_content(std::string(replay->begin(), replay->end()), "application/octet-stream");
}
