/*
 * Reads the command line into a ServerOptions and holds the usage text. Options that take a value
 * are looked up in a table of setters, each of which stores its value and reports whether it is
 * acceptable; flags without a value are handled in the loop itself. Rules that involve several
 * options are tested after the loop, so the order of the arguments does not matter to them.
 * Options that are not given keep the defaults from the struct.
 */
#include "ServerOptions.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// The whole text must be one integer within low..high: "80x" fails because parsing stops before
// the end, and a value too big for int fails with an error code. On failure out keeps its old
// value.
bool number(const std::string& text, int low, int high, int& out)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

bool decimal(const std::string& text, double low, double high, double& out)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range test is written as a negated "inside" because from_chars accepts "nan", and every
    // comparison with NaN is false: value < low || value > high would let it through.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= low && value <= high)) return false;
    out = value;
    return true;
}

} // namespace

// The defaults in this text are typed by hand; a changed default in ServerOptions has to be
// changed here as well.
const char* serverUsage()
{
    return "usage: astrorescue-server (--data DIR | --database postgresql://...) [options]\n"
           "  --data DIR         keep everything in DIR/leaderboard.sqlite (the embedded database)\n"
           "  --database URL     use a shared PostgreSQL database instead\n"
           "  --host ADDR        address to listen on (default 127.0.0.1)\n"
           "  --port N           port to listen on (default 8080; 0 picks a free one)\n"
           "  --web DIR          serve the browser build in DIR at /play/\n"
           "  --no-verify        leave queued replays to worker processes (PostgreSQL)\n"
           "  --worker           verify queued replays only, serve nothing (PostgreSQL)\n"
           "  --http-threads N   connections served at once (default 256)\n"
           "  --db-connections N database connections of this process (default 16)\n"
           "  --queue N          submissions queued before answering 503 (default 1000)\n"
           "  --rate R           requests per second per key and per address (default 2)\n"
           "  --burst N          requests allowed at once before the rate applies (default 20)\n"
           "  --keep-rejected D  days a rejected replay is kept (default 14)\n"
           "  --time-slack S     seconds of game time allowed beyond the time since the run's ticket\n"
           "                     (default 2; load tests raise it to replay recorded runs at once)\n";
}

// After a false return, options may already hold values from earlier arguments, so use it only
// when this returns true.
bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error)
{
    using Setter = std::function<bool(const std::string&)>;
    // The setters capture options by reference and run only during this call. Folder, host and URL
    // setters store first and check afterwards, while number() and decimal() store only a value
    // that passed. A repeated option overwrites the earlier value.
    const std::map<std::string, Setter> withValue{
        {"--data",
         [&](const std::string& v) {
             options.dataFolder = v;
             return !v.empty();
         }},
        {"--database",
         [&](const std::string& v) {
             options.databaseUrl = v;
             return v.starts_with("postgresql://") || v.starts_with("postgres://");
         }},
        {"--host",
         [&](const std::string& v) {
             options.host = v;
             return !v.empty();
         }},
        {"--port", [&](const std::string& v) { return number(v, 0, 65535, options.port); }},
        {"--web",
         [&](const std::string& v) {
             options.webFolder = v;
             return !v.empty();
         }},
        {"--http-threads", [&](const std::string& v) { return number(v, 1, 4096, options.httpThreads); }},
        {"--db-connections", [&](const std::string& v) { return number(v, 1, 1000, options.dbConnections); }},
        {"--queue", [&](const std::string& v) { return number(v, 1, 1000000, options.queueLimit); }},
        {"--rate", [&](const std::string& v) { return decimal(v, 0.001, 1e6, options.ratePerSecond); }},
        {"--burst", [&](const std::string& v) { return decimal(v, 1, 1e6, options.rateBurst); }},
        {"--keep-rejected", [&](const std::string& v) { return number(v, 1, 3650, options.rejectionDays); }},
        {"--time-slack", [&](const std::string& v) { return number(v, 0, 100000000, options.timeSlackSeconds); }},
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Returns before the checks below, so --help works without a database option. Arguments
        // before it have already been parsed, and a bad one among them still fails first.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            return true;
        }
        if (arg == "--worker") {
            options.workerOnly = true;
            continue;
        }
        if (arg == "--no-verify") {
            options.verify = false;
            continue;
        }
        const auto it = withValue.find(arg);
        if (it == withValue.end()) {
            error = "unknown option ";
            error += arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // ++i steps over the value so that the loop does not read it as an option. arg is a
        // reference to the option's own element, so it still names the option in the messages
        // below.
        if (!it->second(args[++i])) {
            // The value of --database may hold a password: not repeated.
            error = arg == "--database" ? "--database expects a postgresql:// URL" : "bad value for ";
            if (arg != "--database") error += arg;
            return false;
        }
    }
    // The two sides are equal when both are empty or both are set, so this refuses neither as well
    // as both.
    if (options.dataFolder.empty() == options.databaseUrl.empty()) {
        error = "give one of --data DIR and --database postgresql://...";
        return false;
    }
    if (options.workerOnly && !options.verify) {
        error = "a --worker verifies: leave out --no-verify";
        return false;
    }
    // Exactly one database option is set by now, so an empty URL means --data was given: --data
    // DIR --worker ends here.
    if (options.workerOnly && options.databaseUrl.empty()) {
        error = "--worker shares a PostgreSQL database with the servers (--database)";
        return false;
    }
    return true;
}
