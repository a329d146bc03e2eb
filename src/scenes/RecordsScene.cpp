/*
 * Builds the Records scene; a layer that cannot be made leaves the scene empty, and null is
 * returned only without a scene.
 */
#include "scenes/RecordsScene.h"

#include "scenes/RecordsLayer.h"

eng::RefPtr<RecordsScene> RecordsScene::create() { return eng::createWithInit<RecordsScene>(); }

bool RecordsScene::init() { return eng::Scene::init(); }

eng::RefPtr<RecordsScene> RecordsScene::scene()
{
    eng::RefPtr<RecordsScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<RecordsLayer> layer = RecordsLayer::create()) scene->addChild(layer.get());
    return scene;
}
