// Where OnlineRuns hands the player's runs: a ticket as a run starts, the
// replay once it is whole, or word that it came to nothing. The desktop's
// online thread (OnlineService) and the browser page's client implement it.
#pragma once

#include "replay/Replay.h"

#include <string>

class RunSubmitter {
  public:
    virtual ~RunSubmitter() = default;

    // The name the player's runs go under (registered before the first run).
    virtual void setPlayerName(std::string name) = 0;
    // A run starts: a ticket is taken for it now (when publishing), so that
    // its whole length counts. Returns the handle to finish it with.
    virtual int runStarting() = 0;
    // A run ended: queued with the ticket taken at its start and sent.
    virtual void runFinished(int handle, Replay run) = 0;
    // A run ended with nothing to send (a level restarted, a game left): its
    // ticket is let go.
    virtual void runAbandoned(int handle) = 0;
};
