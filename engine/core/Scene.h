// The root of a drawn tree. The director runs exactly one scene at a time.
#pragma once

#include "core/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static RefPtr<Scene> create();
    bool init() override;
};

} // namespace eng
