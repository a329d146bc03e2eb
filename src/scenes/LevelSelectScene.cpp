/*
 * Wraps one level select layer in a scene; scene() gives null when the scene itself fails, but a
 * bare scene when only the layer does.
 */
#include "scenes/LevelSelectScene.h"

#include "scenes/LevelSelectLayer.h"

eng::RefPtr<LevelSelectScene> LevelSelectScene::create() { return eng::createWithInit<LevelSelectScene>(); }

bool LevelSelectScene::init() { return eng::Scene::init(); }

eng::RefPtr<LevelSelectScene> LevelSelectScene::scene()
{
    eng::RefPtr<LevelSelectScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<LevelSelectLayer> layer = LevelSelectLayer::create()) scene->addChild(layer.get());
    return scene;
}
