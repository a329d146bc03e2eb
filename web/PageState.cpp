/*
 * Collects what the running game shows into one JSON object and hands it to the page's JavaScript
 * as a C string. PageState::json reads the director and the game manager afresh at each call, then
 * adds the fields that need a scene and, last, those that need a level in progress. The positions
 * of controls and menu targets both pass through canvasPoint, so they share one coordinate system,
 * with y counted downwards.
 */
#include "PageState.h"

#include "EventMonitor.h"
#include "JsonLine.h"

#include "core/Director.h"
#include "data/UserStore.h"
#include "level/GameScene.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "player/ControllerLayer.h"
#include "render/Menu.h"
#include "render/MenuItem.h"
#include "render/Renderer.h"
#include "scenes/ReplaysLayer.h"
#include "scenes/TitleLayer.h"
#include "scenes/TitleScene.h"

#include <emscripten.h>

#include <string>

namespace {

// A node's point in output pixels from the game area's top-left, as the page
// counts: the inverse of the upright placement the renderer maps pointers
// through (Renderer::outputToWorld).
std::string canvasPoint(const eng::Node* node, eng::Vec2 local)
{
    const eng::Vec2 world = node->convertToWorldSpace(local);
    eng::Director& director = eng::Director::instance();
    const eng::Renderer* renderer = director.getRenderer();
    const eng::Scene* scene = director.getRunningScene();
    const float height = director.getWinSizeInPixels().height;
    if (renderer == nullptr) return "[" + JsonLine::number(world.x) + "," + JsonLine::number(height - world.y) + "]";
    // The mapping is found by probing it: output points (0,0) and (1,1) give the origin and the
    // world length of a pixel on each axis. This holds for a shift and a scale, not for a
    // rotation. With origin (10,20) and unit (10.5,20.5), world point (60,70) is output (100,100),
    // and at a height of 320 it is reported as [100,220].
    const eng::Vec2 origin = renderer->outputToWorld(scene, {0, 0});
    const eng::Vec2 unit = renderer->outputToWorld(scene, {1, 1});
    const float x = (world.x - origin.x) / (unit.x - origin.x);
    const float y = (world.y - origin.y) / (unit.y - origin.y);
    return "[" + JsonLine::number(x) + "," + JsonLine::number(height - y) + "]";
}

std::string centreOf(const eng::Node* node)
{
    const eng::Size size = node->getContentSize();
    return canvasPoint(node, {size.width / 2, size.height / 2});
}

void addControls(JsonLine& line, eng::Scene* scene)
{
    auto* controller = dynamic_cast<ControllerLayer*>(scene->getChildByTag(GameRules::kControllerTag));
    if (controller == nullptr || controller->getDpad() == nullptr) return;
    const eng::VirtualJoystick* dpad = controller->getDpad();
    const eng::Size size = dpad->getContentSize();
    // The stick is a single node, so left and right are points on it, a quarter and three quarters
    // across: 40 and 120 on a width of 160.
    std::string controls = "{\"left\":" + canvasPoint(dpad, {size.width / 4, size.height / 2});
    controls += ",\"right\":" + canvasPoint(dpad, {size.width * 3 / 4, size.height / 2});
    controls += ",\"fire\":" + centreOf(controller->getBbutton());
    controls += ",\"thrust\":" + centreOf(controller->getAbutton());
    controls += ",\"pause\":" + centreOf(controller->getPauseButton()) + "}";
    line.addRaw("controls", controls)
        .add("turn", dpad->getVelocity().x)
        .add("firing", controller->getBbutton()->getActive())
        .add("thrusting", controller->getAbutton()->getActive());
}

const char* saveProblemName(eng::UserStore::SaveProblem problem)
{
    switch (problem) {
    case eng::UserStore::SaveProblem::AnotherCopy:
        return "anotherCopy";
    case eng::UserStore::SaveProblem::Unreadable:
        return "unreadable";
    case eng::UserStore::SaveProblem::CannotSave:
        return "cannotSave";
    // None leaves the switch for the shared return, which also gives any unlisted value a valid
    // string.
    case eng::UserStore::SaveProblem::None:
        break;
    }
    return "none";
}

// A visible node under a hidden parent is not on screen, so the whole chain up to the root is
// checked.
bool shown(const eng::Node* node)
{
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The touch areas of every menu item that takes fingers now, each
// [left, top, right, bottom] in output pixels from the game area's top-left.
void collectTargets(const eng::Node* node, std::string& out)
{
    // shown() covers the menu and its ancestors, so each item below needs only its own flags
    // tested.
    if (const auto* menu = dynamic_cast<const eng::Menu*>(node); menu != nullptr && menu->isEnabled() && shown(menu)) {
        for (const eng::RefPtr<eng::Node>& child : menu->getChildren()) {
            const auto* item = dynamic_cast<const eng::MenuItem*>(child.get());
            if (item == nullptr || !item->isVisible() || !item->isEnabled()) continue;
            const eng::Rect area = item->touchRect();
            // The touch area is converted from the menu's space, not the item's. World y grows
            // upwards, so the top edge is maxY.
            const std::string topLeft = canvasPoint(menu, {area.minX(), area.maxY()});
            const std::string bottomRight = canvasPoint(menu, {area.maxX(), area.minY()});
            if (!out.empty()) out += ",";
            // Each point comes as "[x,y]"; without their brackets two of them join into one array:
            // "[10,20]" and "[90,60]" give "[10,20,90,60]".
            out +=
                "[" + topLeft.substr(1, topLeft.size() - 2) + "," + bottomRight.substr(1, bottomRight.size() - 2) + "]";
        }
    }
    for (const eng::RefPtr<eng::Node>& child : node->getChildren())
        collectTargets(child.get(), out);
}

// How many kept runs the Replays screen lists; -1 for another screen.
int listedReplays(const eng::Scene* scene)
{
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (const auto* replays = dynamic_cast<const ReplaysLayer*>(child.get())) return int(replays->getKept().size());
    }
    return -1;
}

} // namespace

std::string PageState::json()
{
    eng::Director& director = eng::Director::instance();
    GameManager* manager = GameManager::sharedGameManager();
    JsonLine line;
    line.add("scene", EventMonitor::sceneName(manager->getCurrentScene()))
        .add("paused", director.isPaused())
        .add("scale", manager->scaleFactor())
        .add("tablet", manager->isiPad())
        .addRaw("field", "[" + JsonLine::number(manager->contentSize().width) + "," +
                             JsonLine::number(manager->contentSize().height) + "]")
        .add("saveProblem", saveProblemName(eng::UserStore::instance().saveProblem()))
        .add("watching", manager->isWatching());
    eng::Scene* scene = director.getRunningScene();
    // An empty Replays screen still reports 0; only the -1 of other screens leaves the field out.
    if (const int listed = scene != nullptr ? listedReplays(scene) : -1; listed >= 0) line.add("replays", listed);
    if (scene != nullptr) {
        const auto* title = dynamic_cast<const TitleLayer*>(scene->getChildByTag(TitleScene::kTitleLayerTag));
        line.add("titleOptions", title != nullptr && !title->titleScreenShown());
        std::string targets;
        collectTargets(scene, targets);
        line.addRaw("targets", "[" + targets + "]");
    }
    if (scene != nullptr && manager->isGaming()) {
        const eng::Node* pauseMenu = scene->getChildByTag(GameRules::kPauseTag);
        line.add("pauseMenu", pauseMenu != nullptr && pauseMenu->isVisible());
        addControls(line, scene);
    }
    return line.str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* astro_state()
{
    // Static, so that the characters outlive the call. The pointer holds until the next call
    // replaces the text, so a caller must copy it before then.
    static std::string last;
    last = PageState::json();
    return last.c_str();
}
