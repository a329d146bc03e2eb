// The top-100 pages of the boards as last answered, kept until a verified
// run is listed on their board (or, for runs that another process verified,
// until they are `maxAgeMs` old), so that readers share one query per change
// instead of making one each.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

class TopPages {
  public:
    using Make = std::function<std::string()>;

    explicit TopPages(std::int64_t maxAgeMs = 1000) : maxAgeMs_(maxAgeMs) {}

    // The page of `board` and `week`. A missing or invalidated page is made
    // by one caller while the others wait for it; a page that has only grown
    // old is made again by one caller while the others still get the old one.
    std::string get(const std::string& board, std::int64_t week, std::int64_t nowMs, const Make& make);
    // A run was listed on `board`: its pages of every week are made again
    // before they are next served.
    void invalidate(const std::string& board);

  private:
    struct Page {
        std::string body;
        std::int64_t madeMs = 0;
        bool valid = false;
        bool making = false;
        std::uint64_t changes = 0; // invalidations, to tell whether one came while the page was made
    };
    using Key = std::pair<std::string, std::int64_t>;
    Page& page(const Key& key);

    std::int64_t maxAgeMs_;
    std::map<Key, Page> pages_;
    std::mutex mutex_;
    std::condition_variable made_;
};
