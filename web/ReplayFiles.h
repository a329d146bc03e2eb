// The page's replay files, between the game and web/shell: a file the player
// picks or saves (replays.js), the kept replays' folder that the page keeps
// in IndexedDB (kept-replays.js), and the replay a link asks the page to
// play (watch-link.js, the page opened with "?replay=PATH").
#pragma once

class ReplayFiles {
  public:
    // The kept replays changed (a run was kept, or the run in progress
    // saved): the page writes the folder to its storage.
    static void keptChanged();
    // After launch: when the page was opened to watch a replay, watches the
    // file the page fetched before the game started, in place of the story
    // or the game the logo would go on to; when there is none (not fetched,
    // damaged), shows the title and has the page say why. Nothing happens
    // when the page was opened as usual.
    static void watchLinked();
};
