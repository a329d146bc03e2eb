// astrorescue-server: the online boards. Every submitted replay is played
// again here and only the outcome it produces is listed (see README).
#include "ConnectionPool.h"
#include "Encoding.h"
#include "GameReplayVerifier.h"
#include "LeaderboardServer.h"
#include "LeaderboardStore.h"
#include "PostgresConnection.h"
#include "Schema.h"
#include "ServerOptions.h"
#include "SqliteConnection.h"
#include "TopPages.h"
#include "VerificationWorkers.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

// Milliseconds since the Unix epoch, from the system clock, so the value can jump when that clock
// is set.
std::int64_t wallMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A database URL selects PostgreSQL and the data folder is then not used for the database. The
// returned function holds copies of what it needs and does not refer to `options`.
ConnectionPool::Opener opener(const ServerOptions& options)
{
    if (!options.databaseUrl.empty()) {
        const std::string url = options.databaseUrl;
        return [url] { return std::make_unique<PostgresConnection>(url); };
    }
    const std::string file = (std::filesystem::path(options.dataFolder) / "leaderboard.sqlite").string();
    // Made once, outside the lambda, so that all connections from this opener share it. Made
    // inside, each would have a lock of its own and exclude nobody.
    auto writeLock = std::make_shared<std::mutex>();
    return [file, writeLock] { return std::make_unique<SqliteConnection>(file, writeLock); };
}

std::string pageFolder()
{
    // The link names the running program, wherever it was started from: /opt/game/bin/server gives
    // /opt/game/share/astrorescue-server/web. If it cannot be read, the result is an empty string.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return (exe.parent_path().parent_path() / "share" / "astrorescue-server" / "web").string();
}

// Waits for SIGINT or SIGTERM, purging old rejected replays now and then.
void serveUntilSignalled(LeaderboardStore& store, const ServerOptions& options, const sigset_t& signals)
{
    // Widened before multiplying: 30 days are 2592000000 ms, more than a 32-bit int holds.
    const std::int64_t keepMs = std::int64_t{options.rejectionDays} * 24 * 3600 * 1000;
    for (;;) {
        try {
            // Runs once at start and then after each wait. A failure is only logged, and the next
            // round tries again.
            store.purgeRejections(wallMs() - keepMs);
        } catch (const std::exception& e) {
            std::cerr << "astrorescue-server: purge: " << e.what() << '\n';
        }
        timespec wait{600, 0};
        // Returns the signal's number, or -1 after 600 seconds, which leads to the next purge. The
        // signals must already be blocked; one that arrives during a purge stays pending and is
        // taken here.
        if (sigtimedwait(&signals, nullptr, &wait) > 0) return;
    }
}

int run(const ServerOptions& options)
{
    encoding::initialise();
    if (!options.dataFolder.empty()) {
        std::error_code ec;
        // An error is not reported here. If the folder is missing, opening the SQLite file in it
        // fails and ends the start.
        std::filesystem::create_directories(options.dataFolder, ec);
    }
    ConnectionPool pool(opener(options), static_cast<std::size_t>(options.dbConnections));
    {
        // The tables are brought up to date before the store and the workers use them, and the
        // inner block ends this use of the connection first.
        auto db = pool.acquire();
        Schema::migrate(*db);
    }
    LeaderboardStore store(pool);
    GameReplayVerifier verifier;

    // The signals are taken by the main thread alone; every thread started
    // from here on inherits the mask.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // Writing to a connection that the client has closed then fails with an error instead of
    // ending the process.
    std::signal(SIGPIPE, SIG_IGN);

    // Declared before the workers, whose callback refers to it, so that it is destroyed after
    // their threads have ended.
    TopPages topPages;
    VerificationWorkers workers(pool, verifier, std::int64_t{options.timeSlackSeconds} * 1000,
                                [&topPages](const std::string& board) { topPages.invalidate(board); });
    // The game runs once per process: one verification thread. More cores
    // are used by more worker processes on a shared PostgreSQL.
    workers.start(options.verify ? 1 : 0);
    // A worker process opens no port: it plays queued jobs and purges until it is signalled.
    if (options.workerOnly) {
        std::cout << "astrorescue-server: worker verifying queued replays" << std::endl;
        serveUntilSignalled(store, options, signals);
        workers.stop();
        return 0;
    }

    ServerSettings settings;
    settings.queueLimit = options.queueLimit;
    settings.ratePerSecond = options.ratePerSecond;
    settings.rateBurst = options.rateBurst;
    settings.httpThreads = options.httpThreads;
    settings.pageFolder = pageFolder();
    settings.webFolder = options.webFolder;
    LeaderboardServer server(store, verifier, options.verify ? &workers : nullptr, topPages, settings, wallMs);
    const int port = server.bind(options.host, options.port);
    if (port < 0) {
        std::cerr << "astrorescue-server: cannot listen on " << options.host << ':' << options.port << '\n';
        // The worker thread may be running already; the destructor of `workers` stops and joins it
        // on this way out.
        return 1;
    }
    // Serving has a thread of its own because this one waits for the signals. The port is bound
    // before, so a failure to listen is reported without starting it.
    std::thread http([&server] { server.run(); });
    std::cout << "astrorescue-server: listening on http://" << options.host << ':' << port << '/' << std::endl;
    serveUntilSignalled(store, options, signals);
    // HTTP ends before the workers do, since the server holds a pointer to them. A job being
    // played is still finished.
    server.stop();
    http.join();
    workers.stop();
    return 0;
}

} // namespace

// Exit codes: 2 for options that cannot be parsed, 1 for a failed start or an exception, 0 for
// help or an end by signal.
int main(int argc, char** argv)
{
    ServerOptions options;
    std::string error;
    if (!parseServerOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "astrorescue-server: " << error << '\n' << serverUsage();
        return 2;
    }
    if (options.help) {
        std::cout << serverUsage();
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::cerr << "astrorescue-server: " << e.what() << '\n';
        return 1;
    }
}
