// What the running game shows, as one line of JSON for the page's tests and
// for anyone debugging in the browser's console:
//   Module.ccall('astro_state', 'string')
// {"scene":"kGameScene","paused":false,"scale":3,"tablet":false,
//  "field":[281,130],"saveProblem":"none","watching":false,"titleOptions":false,"pauseMenu":false,
//  "controls":{"left":[x,y],"right":..,"fire":..,"thrust":..,"pause":..},"turn":0,"firing":false,
//  "thrusting":false,"targets":[[l,t,r,b],..]}
// "saveProblem" is why progress is not saved (none, anotherCopy, unreadable,
// cannotSave); "watching" whether a replay plays; "targets" are the touch
// areas of the menu items that take fingers now; "titleOptions" whether the
// title shows its options panel; "replays", only on the Replays screen, how
// many kept runs it lists.
// Points are output (device) pixels from the game area's top-left; "pauseMenu",
// "controls", "turn", "firing" and "thrusting" only appear while a level runs.
#pragma once

#include <string>

class PageState {
  public:
    static std::string json();
};
