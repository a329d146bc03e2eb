/*
 * Hashes each key to one shard and shares whole shards with snapshots by pointer. A change first
 * goes through writable(), which swaps a shard still shared for a copy, so an earlier snapshot
 * keeps its contents. toDictionary() rebuilds the first-set order from the numbers kept in the
 * entries, since neither the shards nor their hash maps preserve one.
 */
#include "data/UserStoreTable.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

namespace {

const PlistValue& nullValue()
{
    // Static, so the reference operator[] returns for a missing key stays valid after the call.
    static const PlistValue value;
    return value;
}

} // namespace

UserStoreTable::UserStoreTable()
{
    for (std::shared_ptr<Shard>& shard : shards_)
        shard = std::make_shared<Shard>();
}

UserStoreTable::UserStoreTable(const PlistValue& dictionary) : UserStoreTable()
{
    // try_emplace leaves a known key alone, and the counter moves only for a new one: keys a, b, a
    // give orders 0 and 1.
    for (const auto& [key, value] : dictionary.entries())
        if (shards_[shardOf(key)]
                ->try_emplace(key, Entry{nextOrder_, std::make_shared<const PlistValue>(value)})
                .second)
            ++nextOrder_;
}

std::size_t UserStoreTable::shardOf(std::string_view key) { return KeyHash{}(key) % kShards; }

const PlistValue& UserStoreTable::operator[](std::string_view key) const
{
    const Shard& shard = *shards_[shardOf(key)];
    const auto found = shard.find(key);
    return found != shard.end() ? *found->second.value : nullValue();
}

bool UserStoreTable::contains(std::string_view key) const { return shards_[shardOf(key)]->contains(key); }

void UserStoreTable::set(const std::string& key, PlistValue value)
{
    // Comes before the find, since an iterator into the old shard would not point into its copy.
    Shard& shard = writable(shardOf(key));
    auto fresh = std::make_shared<const PlistValue>(std::move(value));
    if (const auto found = shard.find(key); found != shard.end()) {
        // Replaces the pointer, not the value behind it, which a snapshot may share; the entry
        // keeps its order.
        found->second.value = std::move(fresh);
        return;
    }
    shard.emplace(key, Entry{nextOrder_++, std::move(fresh)});
}

std::size_t UserStoreTable::size() const
{
    std::size_t count = 0;
    for (const std::shared_ptr<Shard>& shard : shards_)
        count += shard->size();
    return count;
}

// A snapshot's holders only read; the table copies a shard before it
// changes one that a snapshot still holds. When the count reads 1 no other
// thread holds the shard, and none can take it but through this table.
UserStoreTable::Shard& UserStoreTable::writable(std::size_t shard)
{
    std::shared_ptr<Shard>& held = shards_[shard];
    if (held.use_count() > 1) held = std::make_shared<Shard>(*held);
    return *held;
}

UserStoreTable::Snapshot UserStoreTable::snapshot() const
{
    Snapshot copy;
    for (std::size_t i = 0; i < kShards; ++i)
        copy[i] = shards_[i];
    return copy;
}

PlistValue UserStoreTable::toDictionary(const Snapshot& snapshot)
{
    struct Listed {
        std::uint64_t order;
        // Both pointers borrow from the snapshot's shards, so sorting moves no strings or values.
        const std::string* key;
        const PlistValue* value;
    };
    std::vector<Listed> listed;
    for (const std::shared_ptr<const Shard>& shard : snapshot) {
        for (const auto& [key, entry] : *shard)
            listed.push_back({entry.order, &key, entry.value.get()});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) { return a.order < b.order; });
    std::vector<std::pair<std::string, PlistValue>> entries;
    entries.reserve(listed.size());
    for (const Listed& item : listed)
        entries.emplace_back(*item.key, *item.value);
    return PlistValue::makeDictionary(std::move(entries));
}

} // namespace eng
