/*
 * Runs the network side of the online boards on one worker thread. The public methods change
 * shared state under mutex_ or put a job in the inbox and wake the thread, and the results come
 * back as copies of the status, board and download views. Each pass of the loop takes the whole
 * inbox, handles the jobs and then, if the player publishes, moves the oldest queued run one step
 * on: name registered, ticket taken and aged, replay submitted, verdict polled. The steps return
 * how long to sleep before the next pass. No request is made with mutex_ held, so callers don't
 * wait for the network.
 */
#include "online/OnlineService.h"

#include "online/BoardAnswers.h"
#include "online/ServerLink.h"
#include "records/JsonFields.h"

#include "data/AtomicFile.h"
#include "replay/ReplayCodec.h"

#include "Encoding.h"
#include "Signing.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

using json = nlohmann::json;
using std::chrono::milliseconds;

// One hour, the sleep when there is nothing to send. It costs no delay, since a posted job,
// changed settings, retryNow() and the destructor each wake the thread earlier.
constexpr milliseconds kIdle{3600 * 1000};
// The pause between two questions about a submitted run whose verdict is still open.
constexpr milliseconds kVerdictPoll{500};
// Tickets of runs that never finished (a game left) are forgotten past this.
constexpr std::size_t kTicketsKept = 16;
// Wall clock rather than steady clock, because ticket times are stored with queued runs and must
// still mean something after the program restarts. The pauses between attempts live only in memory
// and use the steady clock.
std::int64_t wallMs()
{
    return std::chrono::duration_cast<milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Builds the text shown for a failed request: the server's own reason if it gave one, else the
// link's error, else the status. A body with reason "bad ticket" and detail "expired" gives "bad
// ticket: expired"; an empty body with status 400 and no link error gives "refused (400)".
std::string reasonOf(const ServerAnswer& answer)
{
    std::string reason = jsonfields::text(answer.body, "reason");
    if (reason.empty())
        reason = answer.error.empty() ? "refused (" + std::to_string(answer.status) + ")" : answer.error;
    const std::string detail = jsonfields::text(answer.body, "detail");
    if (!detail.empty()) reason += ": " + detail;
    // One line, of a length a screen can show.
    std::replace(reason.begin(), reason.end(), '\n', ' ');
    if (reason.size() > 120) reason.resize(120);
    return reason;
}

} // namespace

// The queue's path is built from folder_, which works because folder_ is declared before queue_
// and so is initialised first.
OnlineService::OnlineService(std::string dataFolder, Options options)
    : folder_(std::move(dataFolder)), options_(options),
      queue_((std::filesystem::path(folder_) / RunQueue::kFolderName).string())
{
    encoding::initialise();
    settings_ = OnlineSettings::load(folder_);
    status_.settings = settings_;
    // The status is filled without a lock, as the thread doesn't exist yet. Starting the thread
    // has to stay the last step: it reads the settings, the status and the queue from its first
    // pass on.
    loadStatus();
    status_.queued = queue_.size();
    thread_ = std::thread([this] { loop(); });
}

// The order matters: stopping_ is set first, so that link() sees it if it creates a link later,
// then a sleeping thread is woken, then a request in progress is cancelled, and only then is the
// thread joined. The two mutexes are taken one after the other, not nested, because link() takes
// mutex_ while it holds linkMutex_.
OnlineService::~OnlineService()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    {
        const std::lock_guard lock(linkMutex_);
        if (link_) link_->cancel();
    }
    thread_.join();
}

OnlineSettings OnlineService::settings() const
{
    const std::lock_guard lock(mutex_);
    return settings_;
}

void OnlineService::setSettings(const OnlineSettings& settings)
{
    {
        const std::lock_guard lock(mutex_);
        settings_ = settings;
        status_.settings = settings;
        // Ends a pause left from the old settings, so that a new server or a fresh consent is
        // tried at once.
        retryNow_ = true;
    }
    // A small file: written here, where the player changed it.
    settings.save(folder_);
    wake_.notify_all();
}

void OnlineService::setPlayerName(std::string name)
{
    const std::lock_guard lock(mutex_);
    playerName_ = std::move(name);
}

// Handles count up from 1, which leaves 0 free to mean "no run". A handle is given out even when
// nothing is published; it then simply has no ticket, and a run finished with it gets one later,
// in sendNext().
int OnlineService::runStarting()
{
    int handle = 0;
    {
        const std::lock_guard lock(mutex_);
        handle = nextHandle_++;
        if (!settings_.publishing()) return handle;
    }
    // Posted after the lock is released, since post() locks mutex_ itself and the mutex isn't
    // recursive.
    post(TakeTicket{handle});
    return handle;
}

void OnlineService::runFinished(int handle, Replay run)
{
    {
        const std::lock_guard lock(mutex_);
        if (settings_.consent == OnlineSettings::Consent::Unasked && !settings_.server.empty()) {
            // Keeps the newest runs: with 8 waiting, a ninth pushes out the first.
            if (unasked_.size() == kUnaskedKept) unasked_.erase(unasked_.begin());
            unasked_.push_back(std::move(run));
            return;
        }
        if (!settings_.publishing()) return;
    }
    post(Enqueue{handle, std::move(run)});
}

void OnlineService::runAbandoned(int handle)
{
    // Handle 0 is ignored, so a caller may abandon a run it has already handed over and reset to
    // 0.
    if (handle != 0) post(Forget{handle});
}

bool OnlineService::questionPending() const
{
    const std::lock_guard lock(mutex_);
    return settings_.consent == OnlineSettings::Consent::Unasked && !settings_.server.empty() && !unasked_.empty();
}

// "Not now" drops the waiting runs but leaves the consent unasked, so the question comes up again
// after the next finished run. "Never" is saved and drops them too; only "yes" queues them.
void OnlineService::answerQuestion(Answer answer)
{
    // Copied before the lock below, because settings() takes the same mutex.
    OnlineSettings chosen = settings();
    std::vector<Replay> waiting;
    {
        const std::lock_guard lock(mutex_);
        waiting = std::move(unasked_);
        unasked_.clear();
    }
    if (answer == Answer::NotNow) return;
    chosen.consent = answer == Answer::Yes ? OnlineSettings::Consent::Yes : OnlineSettings::Consent::Never;
    setSettings(chosen);
    if (answer != Answer::Yes) return;
    // Played before any ticket was taken: each takes a fresh one and waits
    // its own length before it goes.
    for (Replay& run : waiting)
        post(Enqueue{0, std::move(run)});
}

OnlineStatus OnlineService::status() const
{
    const std::lock_guard lock(mutex_);
    return status_;
}

void OnlineService::requestBoard(const std::string& board, bool week)
{
    {
        const std::lock_guard lock(mutex_);
        // Only the state changes here: entries from an earlier read stay in the view until the
        // thread replaces it whole.
        BoardView& view = boards_[{board, week}];
        view.state = BoardView::State::Loading;
    }
    post(ReadBoard{board, week});
}

BoardView OnlineService::board(const std::string& board, bool week) const
{
    const std::lock_guard lock(mutex_);
    const auto it = boards_.find({board, week});
    // A board that was not requested gives a default view, and the lookup adds no entry.
    return it == boards_.end() ? BoardView{} : it->second;
}

void OnlineService::requestReplay(std::int64_t run)
{
    {
        const std::lock_guard lock(mutex_);
        // Only the last few downloads are kept in memory.
        if (downloads_.size() >= 4) downloads_.clear();
        // The entry also marks the download as wanted. If the clear above removes it before the
        // answer arrives, handle(ReadReplay) drops that answer, and download() reports "not
        // requested".
        downloads_[run] = DownloadView{};
    }
    post(ReadReplay{run});
}

DownloadView OnlineService::download(std::int64_t run) const
{
    const std::lock_guard lock(mutex_);
    const auto it = downloads_.find(run);
    if (it == downloads_.end()) return DownloadView{DownloadView::State::Failed, {}, "not requested"};
    return it->second;
}

void OnlineService::retryNow()
{
    {
        const std::lock_guard lock(mutex_);
        retryNow_ = true;
    }
    wake_.notify_all();
}

void OnlineService::post(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        inbox_.push_back(std::move(job));
    }
    wake_.notify_all();
}

// The thread's body. mutex_ is held only to take the inbox and flags and to sleep; jobs and
// sending run unlocked, so the handlers and sendNext() must lock for themselves whatever they
// share with the callers.
void OnlineService::loop()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        std::deque<Job> jobs = std::move(inbox_);
        inbox_.clear();
        // Forgets both the current pause and its doubling, so the next failure starts again from
        // the shortest pause.
        if (retryNow_) {
            retryNow_ = false;
            quietUntil_ = {};
            retry_ = milliseconds(0);
        }
        const bool publishing = settings_.publishing();
        lock.unlock();
        // Finished runs reach the disk first, whatever else waits. A ticket
        // still unasked for when its run has ended would be younger than
        // the run: the run takes a fresh one later and waits for it instead.
        std::set<int> ended;
        for (Job& job : jobs) {
            if (auto* run = std::get_if<Enqueue>(&job)) {
                ended.insert(run->handle);
                handle(*run);
            }
        }
        for (Job& job : jobs) {
            if (std::holds_alternative<Enqueue>(job)) continue;
            // If TakeTicket{7} and Enqueue{7} arrive in one batch, the run was queued above
            // without a ticket, and one fetched now under handle 7 would have no run left to claim
            // it.
            if (const auto* ticket = std::get_if<TakeTicket>(&job); ticket && ended.contains(ticket->handle)) continue;
            std::visit([this](auto& j) { handle(j); }, job);
        }
        // Jobs are handled whether or not the player publishes, so boards and replays can be read
        // without consent. Only the sending of the queue depends on it.
        const milliseconds wait = publishing ? sendNext() : kIdle;
        lock.lock();
        if (stopping_ || !inbox_.empty() || retryNow_) continue;
        // The condition is tested before sleeping as well as on waking, so a job posted while the
        // lock was released isn't slept through. A wait of 0 leads straight into the next pass.
        wake_.wait_for(lock, wait, [this] { return stopping_ || !inbox_.empty() || retryNow_; });
    }
}

// Gives the link for the server now set, replacing it when the address has changed, or null when
// none is set. It is called on the thread alone; linkMutex_ keeps the destructor's cancel() from
// meeting a link that is being replaced.
ServerLink* OnlineService::link()
{
    const std::string server = settings().server;
    if (server.empty()) return nullptr;
    const std::lock_guard lock(linkMutex_);
    if (!link_ || link_->url() != server) {
        link_ = std::make_unique<ServerLink>(server, LinkTimeouts{options_.connectSeconds, options_.readSeconds});
        // Stopping may have come before this link existed.
        const std::lock_guard state(mutex_);
        if (stopping_) link_->cancel();
    }
    return link_.get();
}

// Opens or creates the player's key at first need and keeps it. After a failure identity_ stays
// empty, so the next call tries again.
bool OnlineService::openIdentity()
{
    if (identity_) return true;
    std::string error;
    identity_ = ClientIdentity::openOrCreate(folder_, error);
    if (!identity_) {
        const std::lock_guard lock(mutex_);
        status_.lastError = error;
    }
    return identity_.has_value();
}

// Asks the server for a ticket bound to the player's key. It sets no pause on failure and leaves
// that to the caller: a ticket wanted at a run's start is just skipped, while sendNext() and
// ensureRegistered() call failed().
std::optional<OnlineService::Ticket> OnlineService::freshTicket()
{
    ServerLink* server = link();
    if (!server || !openIdentity()) return std::nullopt;
    const ServerAnswer answer = server->post("/api/tickets", json{{"key", identity_->publicKeyHex()}});
    const std::string nonce = jsonfields::text(answer.body, "ticket");
    if (answer.status != 200 || nonce.empty() || nonce.size() > 200) return std::nullopt;
    // Stamped once the answer is here, so the recorded time isn't before the ticket was issued and
    // the wait counted from it isn't too short.
    return Ticket{nonce, wallMs()};
}

void OnlineService::handle(TakeTicket& job)
{
    if (auto ticket = freshTicket()) {
        // The map is ordered by handle and handles only grow, so the erase below drops the ticket
        // of the run started longest ago.
        tickets_[job.handle] = *ticket;
        while (tickets_.size() > kTicketsKept)
            tickets_.erase(tickets_.begin());
    }
}

void OnlineService::handle(Enqueue& job)
{
    QueuedRun run;
    run.board = boardanswers::boardOf(job.run);
    // Steps run at 60 a second: 3600 steps make 60000 ms. The division rounds down, by less than
    // one millisecond.
    run.gameMs = std::int64_t(job.run.totalSteps() * 1000 / 60);
    run.replay = replaycodec::write(job.run);
    // The ticket moves from memory into the queued run, so its age still counts if the run is sent
    // after a restart. Without one the run is queued all the same and sendNext() takes a ticket.
    if (const auto it = tickets_.find(job.handle); it != tickets_.end()) {
        run.ticket = it->second.nonce;
        run.ticketAtMs = it->second.atMs;
        tickets_.erase(it);
    }
    const std::size_t dropped = queue_.add(run);
    const std::lock_guard lock(mutex_);
    status_.dropped += dropped;
    status_.queued = queue_.size();
    // Only the number of dropped runs is saved here; the queue's length is counted afresh at each
    // start.
    if (dropped > 0) saveStatus();
}

// Reads the top of a board and, for a player who publishes, their rank and neighbours in a second
// request. If only the second one fails, the view is still ready, just without the player's own
// standing.
void OnlineService::handle(ReadBoard& job)
{
    BoardView view;
    ServerLink* server = link();
    const std::string period = job.week ? "?period=week" : "?period=all";
    if (!server) {
        view.state = BoardView::State::Failed;
        view.error = "no server set";
    } else {
        const ServerAnswer top = server->get("/api/boards/" + job.board + period, 1u << 20);
        // The player's own standing only once the player publishes: until
        // then not even the key leaves the machine.
        const bool own = settings().publishing() && openIdentity();
        const std::string key = own ? identity_->publicKeyHex() : std::string();
        if (top.status != 200 || !jsonfields::member(top.body, "entries").is_array()) {
            view.state = BoardView::State::Failed;
            view.error = top.reached() && top.body.is_object() ? reasonOf(top) : top.error;
            if (view.error.empty()) view.error = "the board cannot be read";
        } else {
            view.state = BoardView::State::Ready;
            view.top = boardanswers::entriesOf(jsonfields::member(top.body, "entries"), key, 100);
            if (!key.empty()) {
                const ServerAnswer own = server->get("/api/boards/" + job.board + "/players/" + key + period, 1u << 20);
                if (own.status == 200 && own.body.is_object()) {
                    view.ownRank = int(jsonfields::number(own.body, "rank"));
                    view.around = boardanswers::entriesOf(jsonfields::member(own.body, "neighbours"), key, 11);
                }
            }
        }
    }
    const std::lock_guard lock(mutex_);
    // The finished view goes in with one move under the lock, so a caller sees the old view or the
    // new one, not a half-filled one.
    boards_[{job.board, job.week}] = std::move(view);
}

void OnlineService::handle(ReadReplay& job)
{
    DownloadView view;
    ServerLink* server = link();
    if (!server) {
        view.state = DownloadView::State::Failed;
        view.error = "no server set";
    } else {
        const ServerAnswer answer = server->get("/api/runs/" + std::to_string(job.run) + "/replay", kMaxReplayBytes);
        if (answer.status == 200 && !answer.bytes.empty()) {
            view.state = DownloadView::State::Ready;
            view.bytes.assign(answer.bytes.begin(), answer.bytes.end());
        } else {
            view.state = DownloadView::State::Failed;
            view.error = answer.reached() ? reasonOf(answer) : answer.error;
        }
    }
    const std::lock_guard lock(mutex_);
    // Stored only if the download is still wanted; writing without the check would bring back an
    // entry that requestReplay() had cleared.
    if (downloads_.contains(job.run)) downloads_[job.run] = std::move(view);
}

// Takes the oldest run one step further and returns the time to sleep. What a step achieves is
// written back with queue_.update(), so the next pass, or the next start of the program, carries
// on from there. Younger runs wait until this one is concluded.
milliseconds OnlineService::sendNext()
{
    const auto now = std::chrono::steady_clock::now();
    // A pause holds even if a job woke the thread early. The extra millisecond makes up for the
    // cast rounding down, which could otherwise wake the thread just before the pause ends.
    if (now < quietUntil_) return std::chrono::duration_cast<milliseconds>(quietUntil_ - now) + milliseconds(1);
    std::optional<QueuedRun> run = queue_.oldest();
    {
        const std::lock_guard lock(mutex_);
        status_.queued = queue_.size();
        status_.waiting = false;
    }
    if (!run) return kIdle;
    if (!link() || !openIdentity()) return failed("no server set");
    // ensureRegistered() returns only a bool, but its failures set quietUntil_, so the wait is
    // read from there.
    if (!ensureRegistered())
        return std::max(milliseconds(1), std::chrono::duration_cast<milliseconds>(quietUntil_ - now));
    // Already accepted for checking: only the verdict is missing, and sending the replay again
    // would be wrong.
    if (run->submission != 0) return poll(*run);
    if (run->ticket.empty()) {
        const auto ticket = freshTicket();
        if (!ticket) return failed("no ticket from the server");
        run->ticket = ticket->nonce;
        run->ticketAtMs = ticket->atMs;
        queue_.update(*run);
    }
    // The ticket must be as old as the run is long, with a little to spare.
    const auto due = run->ticketAtMs + std::int64_t(double(run->gameMs + 250) * options_.gameTimeScale);
    const std::int64_t left = due - wallMs();
    if (left > 0) {
        const std::lock_guard lock(mutex_);
        status_.waiting = true;
        return milliseconds(left);
    }
    return submit(*run);
}

// Makes sure the server knows the player's key under a name before a run is sent. It needs link()
// and openIdentity() to have succeeded, as it uses both results unchecked. On false, a pause has
// been set.
bool OnlineService::ensureRegistered()
{
    ServerLink* server = link();
    std::string wanted;
    {
        const std::lock_guard lock(mutex_);
        wanted = playerName_;
    }
    if (wanted.empty()) wanted = "PILOT";
    const std::string& url = server->url();
    // Compares the name asked for, not the one granted. A player who wanted "ACE" and got
    // "ACE-1f0" would otherwise be registered anew before every run; a changed wish does lead to a
    // new registration.
    if (!identity_->nameAt(url).empty() && identity_->requestedNameAt(url) == wanted) return true;
    const std::string key = identity_->publicKeyHex();
    // A taken name gets a dash and 3 characters of the key.
    std::string suffixed = wanted.substr(0, boardanswers::kNameLength - 4);
    suffixed += '-';
    suffixed += key.substr(0, 3);
    for (const std::string& name : {wanted, suffixed}) {
        // Each attempt takes its own ticket, because the signature covers the ticket and the name
        // together.
        const auto ticket = freshTicket();
        if (!ticket) {
            failed("no ticket from the server");
            return false;
        }
        const auto signature = signing::sign(identity_->keys().secretKey, signing::nameMessage(ticket->nonce, name));
        const ServerAnswer answer = server->post(
            "/api/players",
            json{{"key", key}, {"name", name}, {"ticket", ticket->nonce}, {"signature", encoding::hex(signature)}});
        if (answer.status == 200) {
            identity_->setNameAt(url, name, wanted);
            return true;
        }
        // 409 means the name is taken: the loop goes on to the suffixed one, and when that is
        // taken too it ends in the failure below.
        if (answer.status == 409) continue;
        if (answer.status == 429 || answer.status == 503) {
            retryAfter(answer.retryAfterSeconds, "the server is busy");
            return false;
        }
        failed(answer.reached() ? "the name is refused: " + reasonOf(answer) : answer.error);
        return false;
    }
    failed("the name is taken");
    return false;
}

// Sends the run with its ticket and a signature over ticket and replay, then sorts the answers:
// accepted for checking, try later, repair and retry, or refused for good. Only the last removes
// the run from the queue.
milliseconds OnlineService::submit(QueuedRun& run)
{
    ServerLink* server = link();
    const auto signature =
        signing::sign(identity_->keys().secretKey, signing::submissionMessage(run.ticket, run.replay));
    const ServerAnswer answer = server->post("/api/submissions", json{{"key", identity_->publicKeyHex()},
                                                                      {"ticket", run.ticket},
                                                                      {"replay", encoding::base64(run.replay)},
                                                                      {"signature", encoding::hex(signature)}});
    const std::string reason = jsonfields::text(answer.body, "reason");
    if (answer.status == 202 && jsonfields::number(answer.body, "id") > 0) {
        succeeded();
        run.submission = jsonfields::number(answer.body, "id");
        // The submission id is kept with the queued run, so a later pass goes to poll() instead of
        // submitting again.
        queue_.update(run);
        return kVerdictPoll;
    }
    // Tested before the general cases below: 429 would otherwise count as a refusal of the run and
    // end it.
    if (answer.status == 429 || answer.status == 503) return retryAfter(answer.retryAfterSeconds, "the server is busy");
    if (!answer.reached()) return failed(answer.error);
    // Whatever is left outside 400 to 499, even a 202 without a usable id, says nothing about the
    // run itself, so the run stays queued and is tried again.
    if (answer.status < 400 || answer.status >= 500)
        return failed("the server failed (" + std::to_string(answer.status) + ")");
    succeeded();
    // The ticket was no good (used, expired, issued before the server lost
    // its data): the run takes a fresh one and waits again.
    if (reason == "bad ticket" || reason == "used ticket") {
        run.ticket.clear();
        queue_.update(run);
        return milliseconds(0);
    }
    if (answer.status == 403 && jsonfields::text(answer.body, "status") == "error") {
        // Registered at a server that has since forgotten the name.
        identity_->setNameAt(server->url(), "", "");
        return milliseconds(0);
    }
    OnlineVerdict verdict;
    verdict.board = run.board;
    verdict.reason = reasonOf(answer);
    conclude(run, verdict);
    return milliseconds(0);
}

// Asks once for the verdict of a submitted run. "queued" means ask again shortly; accepted,
// refused and 404 each conclude the run; other answers leave it queued and pause.
milliseconds OnlineService::poll(QueuedRun& run)
{
    const ServerAnswer answer = link()->get("/api/submissions/" + std::to_string(run.submission), 64u << 10);
    if (!answer.reached() || answer.status >= 500) return failed(answer.error);
    succeeded();
    const std::string state = jsonfields::text(answer.body, "status");
    OnlineVerdict verdict;
    verdict.board = run.board;
    if (answer.status == 200 && state == "queued") return kVerdictPoll;
    if (answer.status == 200 && state == "accepted") {
        const json& outcome = jsonfields::member(answer.body, "outcome");
        verdict.accepted = true;
        verdict.score = jsonfields::number(outcome, "score");
        verdict.stars = int(jsonfields::number(outcome, "stars"));
    } else if (answer.status == 200 && state == "refused") {
        verdict.reason = reasonOf(answer);
    } else if (answer.status == 404) {
        verdict.reason = "the server no longer knows this run";
    } else {
        return failed("the server's answer makes no sense");
    }
    conclude(run, verdict);
    return milliseconds(0);
}

// Ends a run for good: out of the queue, its verdict at the front of the list, so that the cut
// below drops the oldest.
void OnlineService::conclude(const QueuedRun& run, OnlineVerdict verdict)
{
    verdict.atMs = wallMs();
    queue_.remove(run);
    const std::lock_guard lock(mutex_);
    status_.verdicts.insert(status_.verdicts.begin(), std::move(verdict));
    if (status_.verdicts.size() > kVerdictsKept) status_.verdicts.resize(kVerdictsKept);
    status_.queued = queue_.size();
    saveStatus();
}

// Sets the growing pause and returns it. With the default options successive failures wait 1, 2,
// 4, 8, 16, 32 and then 60 seconds, as 64 is cut to the limit.
milliseconds OnlineService::failed(const std::string& error)
{
    retry_ = retry_ == milliseconds(0) ? options_.firstRetry : std::min(retry_ * 2, options_.lastRetry);
    quietUntil_ = std::chrono::steady_clock::now() + retry_;
    const std::lock_guard lock(mutex_);
    status_.lastError = error.empty() ? "the server cannot be reached" : error;
    return retry_;
}

// Uses the pause the server asked for, kept between 1 and 300 seconds, so 0 becomes 1 and 1000
// becomes 300. The doubling in retry_ is left as it was.
milliseconds OnlineService::retryAfter(int seconds, const std::string& error)
{
    const milliseconds wait(std::int64_t(std::clamp(seconds, 1, 300)) * 1000);
    quietUntil_ = std::chrono::steady_clock::now() + wait;
    const std::lock_guard lock(mutex_);
    status_.lastError = error;
    return wait;
}

void OnlineService::succeeded()
{
    retry_ = milliseconds(0);
    const std::lock_guard lock(mutex_);
    status_.lastError.clear();
}

void OnlineService::loadStatus()
{
    std::ifstream in((std::filesystem::path(folder_) / kStatusFile).string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed without exceptions: a file that is missing, empty or damaged gives no object, and the
    // status keeps its defaults.
    const json file = json::parse(text.str(), nullptr, false);
    if (!file.is_object()) return;
    status_.dropped = std::size_t(std::max<std::int64_t>(0, jsonfields::number(file, "dropped")));
    status_.verdicts = boardanswers::verdictsOf(jsonfields::member(file, "verdicts"), kVerdictsKept);
}

// Called with mutex_ held.
void OnlineService::saveStatus()
{
    json verdicts = json::array();
    for (const OnlineVerdict& v : status_.verdicts)
        verdicts.push_back({{"board", v.board},
                            {"accepted", v.accepted},
                            {"score", v.score},
                            {"stars", v.stars},
                            {"reason", v.reason},
                            {"atMs", v.atMs}});
    const json file{{"dropped", status_.dropped}, {"verdicts", verdicts}};
    eng::AtomicFile::write((std::filesystem::path(folder_) / kStatusFile).string(), file.dump(2), true);
}
