/*
 * Creates the scene first and then hangs the layer on it; a layer that fails leaves an empty
 * scene, not null.
 */
#include "scenes/OptionsScene.h"

#include "scenes/OptionsLayer.h"

eng::RefPtr<OptionsScene> OptionsScene::create() { return eng::createWithInit<OptionsScene>(); }

bool OptionsScene::init() { return eng::Scene::init(); }

eng::RefPtr<OptionsScene> OptionsScene::scene()
{
    eng::RefPtr<OptionsScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<OptionsLayer> layer = OptionsLayer::create()) scene->addChild(layer.get());
    return scene;
}
