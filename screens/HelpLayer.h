// A help page: the rule of one puzzle family, explained with a small animated board.
// Stand-in until the help screen is built: a tinted panel naming its page that claims every
// touch while it exists; the first tap starts the level ("HIDE_HELP").
#pragma once

#include "engine/base/Touch.h"
#include "engine/scene/Label.h"
#include "scene/BaseLayer.h"

class HelpLayer : public BaseLayer {
public:
    static engine::RefPtr<HelpLayer> create();

    bool init() override;
    void onShowDone() override;
    void onHideDone() override;

    // The help page shown, 1 to 9; 0 until onUpdateHelp.
    virtual int getType() const;
    virtual void setType(int page);

    void onInitialize(int layerType);
    void onUpdateHelp(int helpPage);
    void onUnInitialize();

    bool onTouchBegin(engine::Touch* touch);
    void onTouchDrag(engine::Touch* touch);
    void onTouchEnd(engine::Touch* touch);

private:
    int page_ = 0;
    bool closing_ = false;
    engine::Label* label_ = nullptr;
};
