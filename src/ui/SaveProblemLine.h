// One line telling the player that progress is not being saved, and why: another copy of the game holds the saved game,
// the saved game cannot be read, or saving failed (tried again at every save). It follows the store every frame, so a
// save that fails while it is up shows at once and a save that works again takes the line away. Nothing shows while the
// store saves. The title carries it at the top, the tally under the stars (the HUD holds the top during play).
#pragma once

#include "data/UserStore.h"
#include "render/Sprite.h"

class SaveProblemLine : public eng::Sprite {
  public:
    // Above everything else on its layer.
    static constexpr int kZ = 1000;

    // Centred on `centre`.
    static eng::RefPtr<SaveProblemLine> create(eng::Vec2 centre);
    bool init(eng::Vec2 centre);
    void update(float dt) override;

    // The picture shown for `problem`; empty for none.
    static const char* frameFor(eng::UserStore::SaveProblem problem);
    [[nodiscard]] eng::UserStore::SaveProblem shownProblem() const { return shown; }

  private:
    void show(eng::UserStore::SaveProblem problem);
    eng::UserStore::SaveProblem shown = eng::UserStore::SaveProblem::None;
};
