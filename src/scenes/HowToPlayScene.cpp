/*
 * Builds a bare scene first, then adds its layer; if the layer cannot be made, the scene still
 * comes back, only empty.
 */
#include "scenes/HowToPlayScene.h"

#include "scenes/HowToPlayLayer.h"

eng::RefPtr<HowToPlayScene> HowToPlayScene::create() { return eng::createWithInit<HowToPlayScene>(); }

bool HowToPlayScene::init() { return eng::Scene::init(); }

eng::RefPtr<HowToPlayScene> HowToPlayScene::scene()
{
    eng::RefPtr<HowToPlayScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<HowToPlayLayer> layer = HowToPlayLayer::create()) scene->addChild(layer.get());
    return scene;
}
