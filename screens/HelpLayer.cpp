// The help screen's stand-in: which page the scene flow chose, and the way back to the level.
#include "screens/HelpLayer.h"

#include "app/DisplayConfig.h"
#include "engine/base/NotificationCenter.h"
#include "engine/scene/LayerColor.h"

#include <string>

namespace {
constexpr float kTapSlop = 10;
} // namespace

engine::RefPtr<HelpLayer> HelpLayer::create()
{
    auto layer = engine::makeRef<HelpLayer>();
    return layer->init() ? layer : nullptr;
}

bool HelpLayer::init() { return BaseLayer::init(); }
void HelpLayer::onShowDone() { BaseLayer::onShowDone(); }
void HelpLayer::onHideDone() { BaseLayer::onHideDone(); }

int HelpLayer::getType() const { return page_; }
void HelpLayer::setType(int page) { page_ = page; }

void HelpLayer::onInitialize(int layerType)
{
    setLayerType(layerType);
    const engine::Size size = getContentSize();
    if (auto panel = engine::LayerColor::create({45, 65, 95, 255}, size.width * 0.75f, size.width * 0.75f * 1.4f)) {
        panel->setPosition(size.width * 0.125f, (size.height - size.width * 0.75f * 1.4f) / 2);
        addChild(panel);
    }
    auto label = engine::Label::createWithTTF("", kGameFont, 14, {size.width * 0.7f, 0},
                                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (label) {
        label->setPosition(size.width / 2, size.height / 2);
        addChild(label);
        label_ = label.get();
    }
}

void HelpLayer::onUpdateHelp(int helpPage)
{
    setType(helpPage);
    if (label_) label_->setString("Help page " + std::to_string(helpPage) + " (stand-in)\n\nTap to start");
}

// The stand-in has no demonstration board to release.
void HelpLayer::onUnInitialize() {}

bool HelpLayer::onTouchBegin(engine::Touch* /*touch*/) { return true; }

void HelpLayer::onTouchDrag(engine::Touch* /*touch*/) {}

void HelpLayer::onTouchEnd(engine::Touch* touch)
{
    if (closing_ || touch->getLocation().distance(touch->getStartLocation()) > kTapSlop) return;
    closing_ = true;
    engine::NotificationCenter::getInstance()->postNotification("HIDE_HELP");
}
