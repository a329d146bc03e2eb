/*
 * Builds the title scene: scene() hangs a TitleLayer on it, gives null when the scene fails and a
 * bare scene when the layer does.
 */
#include "scenes/TitleScene.h"

#include "scenes/TitleLayer.h"

eng::RefPtr<TitleScene> TitleScene::create() { return eng::createWithInit<TitleScene>(); }

bool TitleScene::init() { return eng::Scene::init(); }

eng::RefPtr<TitleScene> TitleScene::scene()
{
    eng::RefPtr<TitleScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<TitleLayer> layer = TitleLayer::create()) scene->addChild(layer.get(), 0, kTitleLayerTag);
    return scene;
}
