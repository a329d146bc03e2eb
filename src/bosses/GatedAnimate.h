// An Animate that sets its frames only while its gate says so, shows its
// last frame only while a second gate allows it (holding the frame before
// meanwhile), and tells whoever asks when it starts and stops playing. The two bosses that open
// up use it so that one animation at a time owns their picture: the
// opening and closing hold it over the travel animation, and the open face
// stays while the boss can be hurt.
#pragma once

#include "actions/Animate.h"

#include <functional>

class GatedAnimate : public eng::Animate {
  public:
    using Gate = std::function<bool()>;
    using Playing = std::function<void(bool)>;

    struct Gates {
        Gate setsFrames;     // null: always
        Gate showsLastFrame; // null: always
        Playing playing;     // optional: true on start, false on stop
    };

    // Null when the animation is missing.
    static eng::RefPtr<GatedAnimate> create(eng::Animation* animation, Gates gates);
    bool init(eng::Animation* animation, Gates gates);

    void startWithTarget(eng::Node* target) override;
    void stop() override;
    void update(float t) override;

  private:
    Gates gates_;
};
