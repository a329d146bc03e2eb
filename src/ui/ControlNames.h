// The names of the keys and gamepad buttons that play the game, as the
// screens that explain the controls show them ("LEFT / A"). Every prompt
// asks here, so the names follow the bindings in one place.
#pragma once

#include "manager/InputKind.h"

#include <string>

enum class PlayAction { TurnLeft, TurnRight, Fire, Thrust, Pause };

namespace controlnames {

// Upper case, the alternatives joined by " / "; empty for touch, whose
// controls are shown as pictures.
std::string forAction(PlayAction action, InputKind input);

} // namespace controlnames
