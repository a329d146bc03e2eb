/*
 * Steps through a list of achievement ids on a repeating timer, one set of pictures at a time.
 * init keeps the ids the achievement table knows and shows the first; each showNext moves the
 * index on and redraws, and past the last id it stops the timer and leaves the parent.
 */
#include "ui/AchievementBanner.h"

#include "records/Achievements.h"
#include "render/Sprite.h"

eng::RefPtr<AchievementBanner> AchievementBanner::create(const std::vector<std::string>& ids, eng::Size screen)
{
    return eng::createWithInit<AchievementBanner>(ids, screen);
}

bool AchievementBanner::init(const std::vector<std::string>& ids, eng::Size screen)
{
    if (!eng::Node::init()) return false;
    for (const std::string& id : ids) {
        // show() uses the info it looks up directly, so only ids the table knows may enter ids_.
        if (Achievements::find(id) != nullptr) ids_.push_back(id);
    }
    if (ids_.empty()) return false;
    screen_ = screen;
    show();
    schedule(&AchievementBanner::showNext, kShownSeconds);
    return true;
}

void AchievementBanner::show()
{
    removeAllChildren();
    const AchievementInfo* info = Achievements::find(ids_[shown_]);
    // Whole points, cut towards zero: a width of 375 gives 187.
    const float cx = float(int(screen_.width / 2));
    const float top = float(int(screen_.height - kTopMargin));
    if (eng::RefPtr<eng::Sprite> back = eng::Sprite::createWithSpriteFrameName("Achv-Banner.png")) {
        back->setAnchorPoint({0.5f, 1});
        back->setPosition(cx, top);
        addChild(back.get());
    }
    if (eng::RefPtr<eng::Sprite> caption = eng::Sprite::createWithSpriteFrameName("Achv-Unlocked.png")) {
        caption->setAnchorPoint({0.5f, 1});
        caption->setPosition(cx, top - 2);
        addChild(caption.get());
    }
    if (eng::RefPtr<eng::Sprite> title = eng::Sprite::createWithSpriteFrameName(info->title)) {
        title->setAnchorPoint({0.5f, 0});
        title->setPosition(cx, top - kHeight + 2);
        addChild(title.get());
    }
}

void AchievementBanner::showNext(float)
{
    // With two ids the first call moves shown_ from 0 to 1, and the second finds 1 + 1 >= 2 and
    // ends the banner.
    if (shown_ + 1 >= ids_.size()) {
        unschedule(&AchievementBanner::showNext);
        removeFromParent();
        return;
    }
    ++shown_;
    show();
}
