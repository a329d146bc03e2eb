/*
 * Lays out a picture and, when the news names a level, a bitmap-font label to its right as one
 * line. Both widths are summed before either child is placed, since the left edge depends on the
 * total. The parent keeps the finished node, so the returned pointer is only borrowed.
 */
#include "ui/RecordNews.h"

#include "render/LabelBMFont.h"
#include "render/Sprite.h"

namespace {

constexpr float kGap = 3;
constexpr int kNewsTag = 3;

} // namespace

eng::Node* addRecordNews(eng::Node* parent, const RecordNews& news, eng::Vec2 centre, int z)
{
    eng::RefPtr<eng::Sprite> picture = eng::Sprite::createWithSpriteFrameName(news.picture);
    if (!picture) return nullptr;
    eng::RefPtr<eng::Node> line = eng::Node::create();
    const eng::Size pictureSize = picture->getContentSize();
    float width = pictureSize.width;
    eng::RefPtr<eng::LabelBMFont> label;
    if (!news.level.empty()) label = eng::LabelBMFont::create(news.level, "yellownumbers.fnt");
    // A 100-wide picture and a 27-wide label total 130: centred on 240, the line starts at 175 and
    // the label at 278.
    if (label) width += kGap + label->getContentSize().width;
    // Whole points from the left edge, so the line stays on the pixel grid.
    const float left = float(int(centre.x - width / 2));
    picture->setAnchorPoint({0, 0.5f});
    picture->setPosition(left, centre.y);
    line->addChild(picture.get());
    if (label) {
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(left + pictureSize.width + kGap, centre.y);
        line->addChild(label.get());
    }
    parent->addChild(line.get(), z, kNewsTag);
    return line.get();
}
