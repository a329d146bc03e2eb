/*
 * Builds the Replays scene; without its layer the scene is still returned, while a scene that
 * cannot be made gives null.
 */
#include "scenes/ReplaysScene.h"

#include "scenes/ReplaysLayer.h"

eng::RefPtr<ReplaysScene> ReplaysScene::create() { return eng::createWithInit<ReplaysScene>(); }

bool ReplaysScene::init() { return eng::Scene::init(); }

eng::RefPtr<ReplaysScene> ReplaysScene::scene()
{
    eng::RefPtr<ReplaysScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<ReplaysLayer> layer = ReplaysLayer::create()) scene->addChild(layer.get());
    return scene;
}
