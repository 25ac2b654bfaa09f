// A modal message box: a framed panel with a short message and one or two buttons, each running a
// call-back when it is tapped. It slides in from the left and out to the right like every screen.
#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Touch.h"
#include "ui/BaseLayer.h"
#include "ui/MessageBoxButtonNode.h"

#include <functional>
#include <string>

class MessageBoxLayer : public BaseLayer {
  public:
    using Callback = std::function<void()>;

    static engine::RefPtr<MessageBoxLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    virtual int getType() const;
    virtual void setType(int type);
    virtual int getSelectButton() const;
    virtual void setSelectButton(int button);

    // The owner has already given the layer its anchor (0, 0), the visible size and the visible
    // origin. Button sets: 1 close, 2 ok, 3 yes and no, 4 ok and cancel; any other makes none.
    void onInitialize(LayerType layerType, int buttonSet, const std::string& message, Callback onButton1,
                      Callback onButton2);

    // True when the touch begins on a button, which is then pressed.
    bool onTouchBegin(engine::Touch* touch) override;
    // Runs the pressed button's call-back only when the touch ends on that same button.
    void onTouchEnd(engine::Touch* touch) override;
    bool isModal() const override { return true; }
    // Enter and Space tap the first button.
    bool onKey(engine::KeyCode code) override;

    void onExecuteButton1_Callback();
    void onExecuteButton2_Callback();

    void onCreateFrame();
    void onInitRects();
    void onCreateMessage(const std::string& message);
    void onCreateButtons(int buttonSet);
    void onCreateSingleButton(int kind);
    void onCreateTwoButton(int kind1, int kind2);

    const engine::Rect& getMessageRect() const { return messageRect_; }
    const engine::Rect& getButtonsRect() const { return buttonsRect_; }
    // The panel's box in the layer, also when its art is missing.
    engine::Rect getFrameRect() const;
    engine::Scale9Sprite* getFrame() const { return frame_; }
    engine::Label* getMessage() const { return message_; }
    MessageBoxButtonNode* getButton1() const { return button1_; }
    MessageBoxButtonNode* getButton2() const { return button2_; }

  private:
    engine::Vec2 touchPoint(engine::Touch* touch) const;

    int type_ = 0;
    int selectButton_ = 0;
    Callback button1Callback_;
    Callback button2Callback_;
    engine::Rect messageRect_;
    engine::Rect buttonsRect_;
    engine::Scale9Sprite* frame_ = nullptr;
    engine::Label* message_ = nullptr;
    MessageBoxButtonNode* button1_ = nullptr;
    MessageBoxButtonNode* button2_ = nullptr;
};
