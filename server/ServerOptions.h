// Command line of astrorescue-server.
#pragma once

#include <string>
#include <vector>

struct ServerOptions {
    std::string dataFolder;  // SQLite: <folder>/leaderboard.sqlite
    std::string databaseUrl; // postgresql://...: shared PostgreSQL instead
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string webFolder;    // the browser build served at /play/; empty: none
    bool verify = true;       // verify queued replays in this process
    bool workerOnly = false;  // verify jobs from the database, serve nothing
    int httpThreads = 256;    // a kept-alive connection holds one while it waits
    int dbConnections = 16;   // per process; requests wait for a free one
    int queueLimit = 1000;    // queued submissions before 503
    double ratePerSecond = 2; // POST requests per key and per address
    double rateBurst = 20;
    int rejectionDays = 14;   // rejected replays are kept this long
    int timeSlackSeconds = 2; // game time allowed beyond the wall time since the ticket
    bool help = false;
};

// False with a one-line reason in `error` on bad arguments.
bool parseServerOptions(const std::vector<std::string>& args, ServerOptions& options, std::string& error);
const char* serverUsage();
