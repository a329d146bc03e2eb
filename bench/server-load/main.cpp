// astrorescue-server-load: many players submitting at once, for a bounded
// time, against a running server (scripts/server-load.sh starts one).
//   astrorescue-server-load --server URL --replays DIR [--clients N] [--seconds S] [--once]
// Each client registers a key and a name, then submits replays from DIR
// (signed, each with a fresh ticket) until the time is up; a busy server's
// 503 makes it wait as told. With --once the clients share the replays out
// and submit each one once (for the verification throughput). Afterwards every queued submission is followed
// to its verdict, and the server's count of verified runs is checked against
// the accepted verdicts: a lost or doubled score makes it exit 1.
#include "Encoding.h"
#include "Signing.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using json = nlohmann::json;
using Clock = std::chrono::steady_clock;

// Shared by the client threads, which change it only while holding the mutex. main() reads it
// without the lock, after joining them.
struct Tally {
    std::mutex mutex;
    std::map<std::string, long> answers; // by HTTP status and reason
    std::vector<std::int64_t> queued;    // ids answered 202
    // Refusals such as 503 are timed too, but a submission without an HTTP answer adds no entry,
    // so the percentiles and the report's "submissions" leave it out.
    std::vector<double> submitMs;        // time to answer a submission
    long unanswered = 0;                 // no HTTP answer at all
    long unregistered = 0;               // clients whose name was refused

    // Takes the lock itself, so a caller must not already hold it: std::mutex is not recursive. An
    // id of 0 means there is nothing to follow up.
    void add(const std::string& what, double ms, std::int64_t id = 0)
    {
        const std::lock_guard lock(mutex);
        ++answers[what];
        submitMs.push_back(ms);
        if (id != 0) queued.push_back(id);
    }
};

// Looks only at the folder itself, not below it, and in no particular order. directory_iterator
// throws if the folder can't be opened, so an empty result means that no file matched.
std::vector<std::vector<std::uint8_t>> loadReplays(const std::string& folder)
{
    std::vector<std::vector<std::uint8_t>> replays;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".replay") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        replays.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return replays;
}

// With `shared` the clients take the replays in turn, each once; otherwise
// at random until `end`.
void client(int index, const std::string& url, const std::vector<std::vector<std::uint8_t>>& replays,
            Clock::time_point end, Tally& tally, std::atomic<std::size_t>* shared)
{
    // Each thread has its own client and keeps its connection open between requests. An answer
    // that stalls for more than 60 s ends as a failed request.
    httplib::Client http(url);
    http.set_read_timeout(60);
    http.set_keep_alive(true);
    http.set_tcp_nodelay(true);
    const auto keys = signing::generate();
    const std::string key = encoding::hex(keys.publicKey);
    // Seeded with the client's index, so a client draws the same sequence of numbers in every run.
    std::mt19937 random(static_cast<unsigned>(index));
    // Fetches a ticket for this client's key. On failure it counts the reason under `answers` and
    // returns an empty string, which the submission loop takes as a sign to wait and ask again.
    auto ticket = [&]() -> std::string {
        const auto r = http.Post("/api/tickets", json{{"key", key}}.dump(), "application/json");
        if (!r || r->status != 200) {
            std::string what = "ticket refused: ";
            what += r ? std::to_string(r->status) : httplib::to_string(r.error());
            const std::lock_guard lock(tally.mutex);
            ++tally.answers[what];
            return {};
        }
        return json::parse(r->body, nullptr, false).value("ticket", "");
    };
    std::string name = "load-";
    name += std::to_string(index);
    const std::string nameTicket = ticket();
    // The signature is made over the same ticket and name that go into the request.
    const auto nameSignature = signing::sign(keys.secretKey, signing::nameMessage(nameTicket, name));
    const auto named = http.Post(
        "/api/players",
        json{{"key", key}, {"name", name}, {"ticket", nameTicket}, {"signature", encoding::hex(nameSignature)}}.dump(),
        "application/json");
    if (!named || named->status != 200) {
        const std::lock_guard lock(tally.mutex);
        // A refusal by the server and a missing answer are counted apart, but either one makes the
        // whole run fail in main().
        ++(named ? tally.unregistered : tally.unanswered);
        std::string what = "name refused: ";
        what += named ? std::to_string(named->status) + " " + named->body : httplib::to_string(named.error());
        ++tally.answers[what];
        return;
    }
    // Claimed only after registration, so a client whose name was refused takes no replay away
    // from the others.
    std::size_t next = shared != nullptr ? shared->fetch_add(1) : 0;
    // The shared counter may run past the end: with 3 replays and 5 clients, those that draw 3 and
    // 4 submit nothing. In timed mode the clock is checked only here, so a submission already
    // begun is finished.
    while (shared != nullptr ? next < replays.size() : Clock::now() < end) {
        const std::string t = ticket();
        if (t.empty()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // `next` is unchanged, so with --once the same replay is tried again.
            continue;
        }
        const auto& replay = replays[shared != nullptr ? next : random() % replays.size()];
        const auto signature = signing::sign(keys.secretKey, signing::submissionMessage(t, replay));
        const std::string body = json{{"key", key},
                                      {"ticket", t},
                                      {"replay", encoding::base64(replay)},
                                      {"signature", encoding::hex(signature)}}
                                     .dump();
        // Started after signing and encoding, so the time covers the HTTP exchange alone.
        const auto start = Clock::now();
        const auto r = http.Post("/api/submissions", body, "application/json");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const bool retry = r && (r->status == 503 || r->status == 429);
        // On 503 or 429 the client keeps its replay and submits it again with a new ticket. A
        // submission without an answer does move on: the server may have received it, and sending
        // it again could count it twice.
        if (shared != nullptr && !retry) next = shared->fetch_add(1);
        if (!r) {
            const std::lock_guard lock(tally.mutex);
            ++tally.unanswered;
            continue;
        }
        // Parsing without exceptions: a body that isn't JSON gives a value that is no object, and
        // so an empty reason.
        const json answer = json::parse(r->body, nullptr, false);
        const std::string reason = answer.is_object() ? answer.value("reason", "") : "";
        if (r->status == 202) {
            tally.add("202 queued", ms, answer.value("id", std::int64_t{0}));
        } else {
            tally.add(std::to_string(r->status) + " " + reason, ms);
            if (retry) {
                // A missing or non-numeric header reads as 0 and waits 1 s; a value of 120 is cut
                // to 10 s.
                const int wait = std::clamp(std::atoi(r->get_header_value("Retry-After").c_str()), 1, 10);
                std::this_thread::sleep_for(std::chrono::seconds(wait));
            }
        }
    }
}

} // namespace

// Exits with 0 when every check holds, 1 when one fails and 2 when the options or the replay
// folder give nothing to run.
int main(int argc, char** argv)
{
    std::string url, folder;
    int clients = 200;
    int seconds = 600;
    bool once = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--once") {
            once = true;
            continue;
        }
        // An option without its value ends the parsing; what was read before it stands.
        if (i + 1 >= argc) break;
        // Numbers are clamped: --clients 5000 gives 2000, and text that atoi reads as 0 gives 1.
        if (arg == "--server")
            url = argv[i + 1];
        else if (arg == "--replays")
            folder = argv[i + 1];
        else if (arg == "--clients")
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 2000);
        else if (arg == "--seconds")
            seconds = std::clamp(std::atoi(argv[i + 1]), 1, 3600);
        // Steps over the value. An unknown option is taken to have one as well.
        ++i;
    }
    if (url.empty() || folder.empty()) {
        std::cerr << "usage: astrorescue-server-load --server URL --replays DIR [--clients N] [--seconds S]\n";
        return 2;
    }
    encoding::initialise();
    const auto replays = loadReplays(folder);
    if (replays.empty()) {
        std::cerr << "astrorescue-server-load: no .replay files in " << folder << '\n';
        return 2;
    }
    httplib::Client http(url);
    auto info = [&]() {
        const auto r = http.Get("/api/info");
        return r ? json::parse(r->body, nullptr, false) : json();
    };
    // Read before any client starts, to be compared with the count at the end. Runs that others
    // add to the server meanwhile would enter the difference, so the server must be used by this
    // program alone.
    const std::int64_t runsBefore = info().value("runs", std::int64_t{0});

    Tally tally;
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    std::atomic<std::size_t> shared{0};
    const auto started = Clock::now();
    std::vector<std::thread> threads;
    // std::thread copies its arguments, hence the reference wrappers for the replays and the
    // tally. Both, like the shared counter, outlive the threads, which are joined below.
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(client, i, url, std::cref(replays), end, std::ref(tally), once ? &shared : nullptr);
    for (auto& t : threads)
        t.join();

    // Every queued submission to its verdict (bounded: 10 minutes).
    std::map<std::string, long> verdicts;
    long undecided = 0;
    // One deadline for all ids together. Once it has passed, the remaining ids skip the polling
    // loop with an empty status and count as undecided.
    const auto deadline = Clock::now() + std::chrono::minutes(10);
    for (const std::int64_t id : tally.queued) {
        std::string status;
        while (Clock::now() < deadline) {
            std::string path = "/api/submissions/";
            path += std::to_string(id);
            const auto r = http.Get(path);
            const json answer = r ? json::parse(r->body, nullptr, false) : json();
            // A failed request or an unreadable answer leaves the status empty, and the id is
            // asked for again after the pause.
            status = answer.is_object() ? answer.value("status", "") : "";
            if (status == "accepted") break;
            if (status == "refused") {
                // The reason becomes part of the key, so the report counts refusals by reason.
                status += ' ';
                status += answer.value("reason", "");
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        if (status.empty() || status == "queued")
            ++undecided;
        else
            ++verdicts[status];
    }
    // Read once the verdicts are in, so that accepted runs can be compared with the server's
    // count.
    const std::int64_t runsAfter = info().value("runs", std::int64_t{0});
    // Counted from the start of the clients, so it includes the submitting as well as the wait for
    // verdicts.
    const double allDecidedSeconds = std::chrono::duration<double>(Clock::now() - started).count();

    std::sort(tally.submitMs.begin(), tally.submitMs.end());
    auto percentile = [&](double p) {
        // The index is rounded down: of 200 sorted times, 0.99 * 199 = 197.01 picks index 197.
        return tally.submitMs.empty() ? 0.0 : tally.submitMs[static_cast<std::size_t>(p * (tally.submitMs.size() - 1))];
    };
    json report{{"clients", clients},
                {"seconds", seconds},
                {"submissions", tally.submitMs.size()},
                {"answers", tally.answers},
                {"unanswered", tally.unanswered},
                {"unregistered", tally.unregistered},
                {"verdicts", verdicts},
                {"undecided", undecided},
                {"submitMsP50", percentile(0.5)},
                {"submitMsP99", percentile(0.99)},
                {"runsAdded", runsAfter - runsBefore},
                {"secondsUntilAllDecided", allDecidedSeconds}};
    std::cout << report.dump(2) << '\n';
    const long accepted = verdicts.contains("accepted") ? verdicts["accepted"] : 0;
    // Accepted verdicts must equal the runs added: for 50 accepted, 49 added means a lost score
    // and 51 a doubled one. Refused submissions don't fail the run, as they are answers too.
    const bool sound =
        tally.unanswered == 0 && tally.unregistered == 0 && undecided == 0 && runsAfter - runsBefore == accepted;
    if (!sound) std::cerr << "astrorescue-server-load: a submission was lost, doubled or never answered\n";
    return sound ? 0 : 1;
}
