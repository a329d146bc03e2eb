#include "ui/ControlNames.h"

#include "input/KeyboardControls.h"

#include <cctype>

namespace {

// What each PlayAction drives, in PlayAction's order.
constexpr eng::ControlTarget kTargets[] = {eng::ControlTarget::Left, eng::ControlTarget::Right,
                                           eng::ControlTarget::Primary, eng::ControlTarget::Secondary,
                                           eng::ControlTarget::Start};

std::string upper(std::string text)
{
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

namespace controlnames {

// From the keyboard controls' table, so the screens name the player's own
// keys and buttons; turning also answers the stick, which has no binding.
std::string forAction(PlayAction action, InputKind input)
{
    if (input == InputKind::Touch) return {};
    const eng::KeyboardControlsTable::Inputs& bound =
        eng::KeyboardControls::instance().table().of(kTargets[int(action)]);
    if (input == InputKind::Keys) {
        std::string names;
        for (const std::string& key : bound.keys) {
            if (key.empty()) continue;
            if (!names.empty()) names += " / ";
            names += upper(key);
        }
        return names;
    }
    std::string name = upper(eng::gamepadButtonLabel(bound.button));
    if (action == PlayAction::TurnLeft) name += " / STICK LEFT";
    if (action == PlayAction::TurnRight) name += " / STICK RIGHT";
    return name;
}

} // namespace controlnames
