// What the player plays with: a finger or the mouse on the on-screen
// controls, the keyboard, or a gamepad.
#pragma once

enum class InputKind { Touch, Keys, Gamepad };
