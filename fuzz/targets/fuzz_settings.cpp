// The settings file on any bytes: opened, set aside when it is not a store,
// changed, flushed and opened again. Whatever was kept and whatever was set
// must read back the same, and no temporary file may stay behind.
#include "FuzzSupport.h"

#include "data/UserStore.h"

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fs::path folder = fuzz::scratchFolder() / "store";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "settings.plist";
    fuzz::writeFile(file, fuzz::asText(data, size));
    fuzz::writeFile(folder / "settings.plist.tmp-abcdef", "left over");

    eng::UserStore& store = eng::UserStore::instance();
    store.openAt(folder.string());
    const bool setAside = fs::exists(folder / "settings.plist.corrupt");
    fuzz::require(setAside != fs::exists(file));

    struct Kept {
        std::string key, text;
        int number;
        bool flag;
    };
    std::vector<Kept> kept;
    const std::string text(fuzz::asText(data, size).substr(0, 64));
    for (const std::string& key : {std::string("music"), std::string("level"), text}) {
        kept.push_back({key, store.getString(key), store.getInt(key), store.getBool(key)});
    }
    store.setInt("level", int(size));
    store.setString("name", text);
    store.setBool("music", size % 2 == 0);
    fuzz::require(store.flush());

    store.openAt(folder.string());
    fuzz::require(fs::exists(file) && !fs::exists(folder / "settings.plist.tmp-abcdef"));
    fuzz::require(fs::exists(folder / "settings.plist.corrupt") == setAside);
    fuzz::require(store.getInt("level") == int(size) && store.getBool("music") == (size % 2 == 0));
    for (const Kept& k : kept) {
        if (k.key == "level" || k.key == "music" || k.key == "name") continue;
        fuzz::require(store.getString(k.key) == k.text && store.getInt(k.key) == k.number &&
                      store.getBool(k.key) == k.flag);
    }
    return 0;
}
