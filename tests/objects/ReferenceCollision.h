// The pixel test done the slow way, as the reference the CPU test must
// agree with: both sprites are drawn into the render target, `a` into the
// red and `b` into the blue channel, and the examined rectangle is read
// back and scanned at every fourth pixel.
#pragma once

#include "core/Director.h"
#include "objects/CollisionDetection.h"
#include "objects/GameCharacter.h"
#include "render/RenderTarget.h"

#include <algorithm>
#include <cstdint>
#include <vector>

inline bool drawnCollision(GameCharacter* a, GameCharacter* b, bool pixelPerfect, eng::RenderTarget* target)
{
    const CharacterStates stateB = b->getCharacterState();
    if (stateB == kStateDead || stateB == kStateOutOfFuel) return false;
    const eng::Rect boxA = a->boundingBox(), boxB = b->boundingBox();
    if (!boxA.intersectsRect(boxB)) return false;
    if (!pixelPerfect) return true;
    const CollisionRect r =
        CollisionDetection::examinedRect(boxA, boxB, eng::Director::instance().getContentScaleFactor());
    const auto toInt = [](unsigned v) { return int(std::min<unsigned>(v, 0x7fffffffu)); };
    target->beginWithClear({0, 0, 0, 0});
    target->setColorMask(true, false, false, true);
    target->drawNode(a);
    target->setColorMask(false, false, true, true);
    target->drawNode(b);
    target->setColorMask(true, true, true, true);
    std::vector<std::uint8_t> buffer;
    target->readPixels(toInt(r.x), toInt(r.y), toInt(r.width), toInt(r.height), buffer);
    target->end();
    const std::size_t pixels = std::size_t(r.width) * std::size_t(r.height);
    for (std::size_t k = 0; k < pixels && k * 4 + 2 < buffer.size(); k += 4) {
        if (buffer[k * 4] != 0 && buffer[k * 4 + 2] != 0) return true;
    }
    return false;
}
