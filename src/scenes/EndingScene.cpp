/*
 * The sequence starts inside EndingLayer's init, so adding the layer is enough; if the layer
 * cannot be made, the scene comes back empty.
 */
#include "scenes/EndingScene.h"

#include "scenes/EndingLayer.h"

eng::RefPtr<EndingScene> EndingScene::create() { return eng::createWithInit<EndingScene>(); }

bool EndingScene::init() { return eng::Scene::init(); }

eng::RefPtr<EndingScene> EndingScene::scene()
{
    eng::RefPtr<EndingScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<EndingLayer> layer = EndingLayer::create()) scene->addChild(layer.get());
    return scene;
}
