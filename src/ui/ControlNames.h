// The names of the keys and gamepad buttons that play the game, as the
// screens that explain the controls show them ("LEFT / A"), following the
// player's own bindings.
#pragma once

#include "manager/InputKind.h"

#include <string>

enum class PlayAction { TurnLeft, TurnRight, Fire, Thrust, Pause };

namespace controlnames {

// Upper case, the alternatives joined by " / "; empty for touch, whose
// controls are shown as pictures.
std::string forAction(PlayAction action, InputKind input);

} // namespace controlnames
