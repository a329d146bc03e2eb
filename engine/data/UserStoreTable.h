// The store's keys and values, found by hash, with snapshots that cost the
// caller a few hundred pointer copies however large the store: the keys are
// spread over a fixed number of shards, each shared with the snapshots taken
// since it last changed; a change copies only its own shard, and only while
// a snapshot still holds it. Values are shared too, so a long string is
// never copied for a snapshot. Keys keep the order they were first set in
// (or read in), which is the order a saved file lists them.
#pragma once

#include "data/PlistValue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class UserStoreTable {
  public:
    static constexpr std::size_t kShards = 256;
    // Looked up by string_view, without making a string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    struct Entry {
        std::uint64_t order; // when the key was first set
        std::shared_ptr<const PlistValue> value;
    };
    using Shard = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    // What a snapshot holds: every shard as it was. Read it on any thread.
    using Snapshot = std::array<std::shared_ptr<const Shard>, kShards>;

    UserStoreTable();
    // The entries of a dictionary; where a key repeats, the first counts
    // (as PlistValue's own lookup has it).
    explicit UserStoreTable(const PlistValue& dictionary);

    // A shared null value when missing.
    [[nodiscard]] const PlistValue& operator[](std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const;
    void set(const std::string& key, PlistValue value);
    [[nodiscard]] std::size_t size() const;

    [[nodiscard]] Snapshot snapshot() const;
    // A snapshot as a dictionary, its keys in the order they were first set.
    static PlistValue toDictionary(const Snapshot& snapshot);

  private:
    [[nodiscard]] static std::size_t shardOf(std::string_view key);
    Shard& writable(std::size_t shard);
    std::array<std::shared_ptr<Shard>, kShards> shards_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace eng
