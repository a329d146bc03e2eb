// Where the elements of the HUD row sit on a screen of a given size: 210
// points of fixed spacing plus six equal gaps, centred, on a base line 11
// points below the top edge. Japanese captions sit a little lower.
#pragma once

#include "core/Geometry.h"

struct HUDLayout {
    // Centres.
    eng::Vec2 intruderSign;
    eng::Vec2 bossGauge;
    // Bottom-left corners.
    eng::Vec2 scoreCaption;
    eng::Vec2 scoreLabel;
    eng::Vec2 fuelCaption;
    eng::Vec2 fuelGauge;
    eng::Vec2 shieldsCaption;
    eng::Vec2 shieldsGauge;
    eng::Vec2 astronautCaption;
    eng::Vec2 astronautLabel;
    eng::Vec2 livesCaption;
    eng::Vec2 livesLabel;
    eng::Vec2 areaCaption;
    eng::Vec2 areaLabel;

    // The row for a screen of `screen` points.
    static HUDLayout forScreen(eng::Size screen, bool japanese);
};
