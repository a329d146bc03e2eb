// A running scene on a clean director, fingers sent through the director's
// touch dispatcher in world pixels, and the keyboard bindings released
// afterwards.
#pragma once

#include "core/Director.h"
#include "core/Scene.h"
#include "input/KeyboardControls.h"
#include "input/TouchDispatcher.h"

#include <gtest/gtest.h>

class InputFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        eng::Director::instance().reset();
        scene_ = eng::Scene::create();
        eng::Director::instance().runWithScene(scene_.get());
    }
    void TearDown() override
    {
        eng::KeyboardControls::instance().releaseAll();
        scene_.reset();
        eng::Director::instance().reset();
    }

    eng::Scene& scene() { return *scene_; }
    static eng::TouchDispatcher& touches() { return eng::Director::instance().getTouchDispatcher(); }
    static void down(int finger, float x, float y) { touches().touchBegan(finger, {x, y}); }
    static void move(int finger, float x, float y) { touches().touchMoved(finger, {x, y}); }
    static void up(int finger, float x, float y) { touches().touchEnded(finger, {x, y}); }
    static void step() { eng::Director::instance().step(); }

  private:
    eng::RefPtr<eng::Scene> scene_;
};
