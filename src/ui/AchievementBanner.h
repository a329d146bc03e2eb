// A small banner over the play field, just below the HUD row, that shows
// each achievement unlocked by a level clear for a few seconds, one after
// another, then removes itself: "ACHIEVEMENT" over the achievement's title.
#pragma once

#include "core/Node.h"

#include <string>
#include <vector>

class AchievementBanner : public eng::Node {
  public:
    static constexpr float kShownSeconds = 3.0f;
    // Points between the banner's top edge and the screen's: clear of the HUD row.
    static constexpr float kTopMargin = 20;
    static constexpr float kHeight = 22;

    // Null when nothing of `ids` is a known achievement.
    static eng::RefPtr<AchievementBanner> create(const std::vector<std::string>& ids, eng::Size screen);
    using eng::Node::init;
    bool init(const std::vector<std::string>& ids, eng::Size screen);

    // The achievement shown now.
    [[nodiscard]] const std::string& showing() const { return ids_[shown_]; }
    void showNext(float dt = 0);

  private:
    void show();

    std::vector<std::string> ids_;
    std::size_t shown_ = 0;
    eng::Size screen_;
};
