// The root of a drawn tree. The director runs exactly one scene at a time.
// A scene remembers the window size (drawable pixels) it was built for: when
// the window changes while it runs, its frame keeps that size and is fitted
// to the new window (render/WindowFit.h).
#pragma once

#include "core/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    bool init() override;
    [[nodiscard]] Size getBuiltForSize() const { return builtFor_; }

  private:
    Size builtFor_;
};

} // namespace eng
