// Identifiers of the game's scenes; GameManager::runSceneWithID switches by them.
#pragma once

enum SceneTypes {
    kNoSceneUninitialized = 0,
    kLoadingScene = 100,
    kStoryScene = 200,
    kTitleScene = 300,
    kHowToPlayScene = 320, // the controls and the goal, from the title
    kLevelSelectScene = 350,
    kReplaysScene = 360,
    kRecordsScene = 370, // the player's records, from the title or the level select
    kOptionsScene = 380, // volume, keys, language and touch, from the title's options
    kGameScene = 400,
    kEndingScene = 500,
};
