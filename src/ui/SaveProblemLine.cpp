/*
 * Maps the store's current save problem to a picture and shows that picture, or hides the sprite
 * when there is none. init() and the per-frame update() both go through show(), which remembers
 * the last problem it handled.
 */
#include "ui/SaveProblemLine.h"

#include "render/SpriteFrameCache.h"

namespace {

using Problem = eng::UserStore::SaveProblem;

struct ProblemPicture {
    Problem problem;
    const char* frame;
};

constexpr ProblemPicture kPictures[] = {
    {Problem::AnotherCopy, "Save-Problem-Another-Copy.png"},
    {Problem::Unreadable, "Save-Problem-Unreadable.png"},
    {Problem::CannotSave, "Save-Problem-Failed.png"},
};

} // namespace

eng::RefPtr<SaveProblemLine> SaveProblemLine::create(eng::Vec2 centre)
{
    return eng::createWithInit<SaveProblemLine>(centre);
}

bool SaveProblemLine::init(eng::Vec2 centre)
{
    if (!eng::Sprite::init()) return false;
    setPosition(centre);
    // Hidden by hand first: `shown` starts as None, so show(None) returns before it reaches
    // setVisible().
    setVisible(false);
    show(eng::UserStore::instance().saveProblem());
    scheduleUpdate();
    return true;
}

void SaveProblemLine::update(float /*dt*/) { show(eng::UserStore::instance().saveProblem()); }

const char* SaveProblemLine::frameFor(Problem problem)
{
    for (const ProblemPicture& picture : kPictures) {
        if (picture.problem == problem) return picture.frame;
    }
    return "";
}

void SaveProblemLine::show(Problem problem)
{
    // Polling each frame stays cheap: the frame is looked up only when the problem changes.
    if (problem == shown) return;
    shown = problem;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(frameFor(problem));
    if (frame != nullptr) setDisplayFrame(frame);
    setVisible(frame != nullptr);
}
