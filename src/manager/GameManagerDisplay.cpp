// GameManager's display metrics (scale and play field from the window size),
// the language and its sprite sheet, and the animation catalogue.
#include "manager/GameManager.h"

#include "core/Director.h"
#include "data/FileUtils.h"
#include "manager/AnimationList.h"
#include "manager/DisplayMetrics.h"
#include "manager/PlayerOptions.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace {

struct LanguageAssets {
    const char* language;
    const char* plist;
    const char* sprites;
};

constexpr LanguageAssets kJapanese{"ja", "sprites_ja.plist", "sprites_ja.png"};
constexpr LanguageAssets kEnglish{"en", "sprites_en.plist", "sprites_en.png"};

// The language the player chose in the options, or else the user's
// language from the locale variables, asked afresh on every call so a
// change is seen at once: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides; a value starting "ja" is Japanese, anything
// else (or nothing) English.
const LanguageAssets& currentLanguage()
{
    const std::string chosen = PlayerOptions().language();
    if (!chosen.empty()) return chosen == kJapanese.language ? kJapanese : kEnglish;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        return std::string_view(value).starts_with("ja") ? kJapanese : kEnglish;
    }
    return kEnglish;
}

DisplayMetrics windowMetrics() { return DisplayMetrics::forWindow(eng::Director::instance().getWinSizeInPixels()); }

} // namespace

// A scene keeps the metrics of the window it was built for: everything in it
// (layouts, the level, objects created later) shares one play field even
// when the window is resized meanwhile. The next scene takes the new size.
DisplayMetrics GameManager::currentMetrics() const { return sceneMetrics ? *sceneMetrics : windowMetrics(); }

// A replay plays on the play field it was recorded on (play depends on the
// field's size), magnified as far as it fits the window.
void GameManager::fixMetricsForNewScene()
{
    sceneMetrics = windowMetrics();
    if (!watchedWindow) return;
    const DisplayMetrics recorded = DisplayMetrics::forWindow(*watchedWindow);
    const eng::Size window = eng::Director::instance().getWinSizeInPixels();
    const int fit = int(std::min(window.width / recorded.playField.width, window.height / recorded.playField.height));
    sceneMetrics = DisplayMetrics{std::max(1, fit), recorded.playField};
}

int GameManager::scaleFactor() const { return currentMetrics().scale; }

eng::Size GameManager::contentSize() const { return currentMetrics().playField; }

bool GameManager::isiPad() const { return contentSize() == eng::Size{256, 192}; }

const char* GameManager::getLanguage() { return currentLanguage().language; }

const char* GameManager::getLocalizedPlist() { return currentLanguage().plist; }

const char* GameManager::getLocalizedSprites() { return currentLanguage().sprites; }

// Frames of the same name replace the old ones; sprites already made keep
// the frames they hold.
void GameManager::loadLocalizedSpriteFrames()
{
    loadedSheet = getLocalizedPlist();
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(loadedSheet);
}

eng::RefPtr<eng::Animation> GameManager::loadAnimation(const char* name)
{
    if (!name) return nullptr;
    return animationList("animations.plist").animationNamed(name);
}

const AnimationList& GameManager::animationList(const std::string& fileName)
{
    // Keyed by the file found, so a list is parsed once however often
    // objects ask for it, yet follows a change of search paths. Finding the
    // file asks the file system, and every spawn asks for its list, so where
    // a name was found is remembered for as long as the search paths stay.
    const eng::FileUtils& files = eng::FileUtils::instance();
    auto found = foundAnimationLists.find(fileName);
    if (found != foundAnimationLists.end() && found->second.searchPaths == files.getSearchPaths())
        return *found->second.list;
    const std::string path = files.fullPathForFilename(fileName);
    auto it = animationLists.find(path);
    if (it == animationLists.end()) it = animationLists.emplace(path, AnimationList::read(fileName)).first;
    // A name not found is looked for again next time: the file may come.
    if (!path.empty())
        foundAnimationLists.insert_or_assign(fileName, FoundAnimationList{files.getSearchPaths(), &it->second});
    return it->second;
}
