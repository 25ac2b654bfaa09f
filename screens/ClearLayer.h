// The result screen after a cleared level: the badge with the level's number, and the retry,
// next-level and exit buttons that fly out of it once the screen has arrived, each joined to it
// by a line with a sliding highlight.
#pragma once

#include "app/RecordBook.h"
#include "board/LineNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Touch.h"
#include "screens/ResultButtonNode.h"
#include "screens/ResultScoreNode.h"
#include "ui/BaseLayer.h"

#include <string>

class ClearLayer : public BaseLayer {
  public:
    static engine::RefPtr<ClearLayer> create();

    bool init() override;
    // The screen has arrived: the buttons fly out.
    void onShowDone() override;
    void onHideDone() override;

    // Lays out the badge, the buttons and the lines (buttons and lines hidden) to fit the content
    // size the main scene has set.
    void onInitialize(LayerType layerType);

    // Claimed only when the touch begins on a button, shown or not yet.
    bool onTouchBegin(engine::Touch* touch) override;
    void onTouchDrag(engine::Touch* touch) override;
    void onTouchEnd(engine::Touch* touch) override;
    // The touch was taken away: the pressed button lets go without acting.
    void onTouchCancel() override;
    // The result answers to touches only; a key stops here, so the board below takes none.
    bool onKey(engine::KeyCode /*code*/) override { return true; }

    // "NEXT_LEVEL", "EXIT_GAME", "RETRY_LEVEL".
    void onNextLevel();
    void onExitGame();
    void onRetryGame();

    void onCreateButtons();
    void onShowButtons();
    void onShowButtonsDone();
    // The word, this clear's time and steps and the best of each, and the code of a board made on
    // the device, in the half under the buttons.
    void onCreateSummary();
    // "Time 0:34 · Best 0:30" and the like, for the record's field: what the summary shows.
    static std::string getTimeLine(const RecordBook::Clear& clear);
    static std::string getStepsLine(const RecordBook::Clear& clear);

    // A short burst of tiles from the badge as the screen arrives; the buttons keep their timing.
    void onPlayCelebration();

    // Distance from a to b, and the rotation in degrees (clockwise) that turns a line lying
    // along x from a towards b.
    static float getLineWidth(const engine::Vec2& a, const engine::Vec2& b);
    static float getLineAngle(const engine::Vec2& a, const engine::Vec2& b);

    engine::Label* getClearedLabel() const { return clearedLabel_; }
    engine::Label* getTimeLabel() const { return timeLabel_; }
    engine::Label* getStepsLabel() const { return stepsLabel_; }
    // The board's puzzle code; null for a catalogue level.
    engine::Label* getCodeLabel() const { return codeLabel_; }
    ResultScoreNode* getResultBadge() const { return resultBadge_; }
    ResultButtonNode* getNextButton() const { return nextButton_; }
    ResultButtonNode* getExitButton() const { return exitButton_; }
    ResultButtonNode* getRetryButton() const { return retryButton_; }
    LineNode* getRetryLine() const { return retryLine_; }
    LineNode* getNextLine() const { return nextLine_; }
    LineNode* getExitLine() const { return exitLine_; }
    // 0 none, 1 retry, 2 next, 3 exit.
    int getSelected() const { return selected_; }

  private:
    ResultButtonNode* addButton(int kind, const engine::Vec2& position, float side, int z);
    LineNode* addLine(const engine::Vec2& to, float thickness, int z);
    ResultButtonNode* getButton(int kind) const;

    int selected_ = 0;
    ResultScoreNode* resultBadge_ = nullptr;
    ResultButtonNode* nextButton_ = nullptr;
    ResultButtonNode* exitButton_ = nullptr;
    ResultButtonNode* retryButton_ = nullptr;
    LineNode* retryLine_ = nullptr;
    LineNode* nextLine_ = nullptr;
    LineNode* exitLine_ = nullptr;
    engine::Label* clearedLabel_ = nullptr;
    engine::Label* timeLabel_ = nullptr;
    engine::Label* stepsLabel_ = nullptr;
    engine::Label* codeLabel_ = nullptr;
};
