/*
 * Puts the logo layer into a new scene; the scene holds the layer once added, so the local
 * reference may go.
 */
#include "scenes/LoadingScene.h"

#include "scenes/LoadingLayer.h"

eng::RefPtr<LoadingScene> LoadingScene::create() { return eng::createWithInit<LoadingScene>(); }

bool LoadingScene::init() { return eng::Scene::init(); }

eng::RefPtr<LoadingScene> LoadingScene::scene()
{
    eng::RefPtr<LoadingScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<LoadingLayer> layer = LoadingLayer::create()) scene->addChild(layer.get());
    return scene;
}
