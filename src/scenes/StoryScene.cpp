/*
 * Wraps a StoryLayer in a scene; if the layer cannot be made, scene() still returns the scene,
 * only empty.
 */
#include "scenes/StoryScene.h"

#include "scenes/StoryLayer.h"

eng::RefPtr<StoryScene> StoryScene::create() { return eng::createWithInit<StoryScene>(); }

bool StoryScene::init() { return eng::Scene::init(); }

eng::RefPtr<StoryScene> StoryScene::scene()
{
    eng::RefPtr<StoryScene> scene = create();
    if (!scene) return nullptr;
    if (eng::RefPtr<StoryLayer> layer = StoryLayer::create()) scene->addChild(layer.get());
    return scene;
}
