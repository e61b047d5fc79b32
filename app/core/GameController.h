#pragma once
#include <optional>
#include <string>

#include "app/ui/IdleHint.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"  // complete, for the Ref

namespace engine {
struct PointerEventData;
}

namespace Tamsel::Quillo14 {

class CompletionCheer;
class Draggable;
class Hanamaru;
class Stamp;
class UguiCanvas;

// Base of the controller of every game scene; the manager finds it on the root object
// "GameController" and calls GameStart() as the curtain lifts. It owns what one visit to a game
// shares: the game music, the play clock (from the child's first drag), the retry panel, the
// tutorial once a day, and the end of the game: screenshot, reward, next button or return.
class GameController : public engine::Component {
public:
    // How far the retry panel slides up into view, and how long its two slides take.
    static constexpr float kRetryRise = 480.f;
    static constexpr float kRetryShowSeconds = 0.6f;
    static constexpr float kRetryHideSeconds = 0.3f;
    // The end sequence: the stamp sound's lag, how long the mark plays before the buttons go,
    // how long a reward shows before the next button or the return, the next button's rise.
    static constexpr float kStampSoundDelay = 0.15f;
    static constexpr float kMarkLead = 0.4f;
    static constexpr float kRewardSeconds = 3.f;
    static constexpr float kNextRise = 30.f;
    static constexpr float kNextSeconds = 1.f;

    // Set by the scene. retryInfo and buttonNext carry a rect transform and a canvas group;
    // buttonNext starts invisible and not interactable.
    engine::Ref<engine::GameObject> retryInfo;
    engine::Ref<engine::GameObject> buttonBack;
    engine::Ref<engine::GameObject> buttonEnd;
    engine::Ref<engine::GameObject> buttonNext;
    engine::Ref<Hanamaru> hanamaru;
    engine::Ref<Stamp> stamp;
    // The game's UI canvas, drawn by the manager's UI camera (set when the game starts).
    engine::Ref<engine::ui::Canvas> canvas;
    // Play time is counting.
    bool playStart = false;
    // The child has started to play in the current game run.
    bool playing = false;
    // A selection screen is shown instead of a playable picture.
    bool isSelectMode = false;
    // Seconds of play of this visit, over every game run.
    float playTime = 0;
    // The end sequence has started (once per visit).
    bool playEndEffect = false;
    // The current game run is finished; kept by the games.
    bool isComplete = false;
    engine::Ref<UguiCanvas> canvasTutorial;
    // The cheer of a finished board (set by the scene kit; without one a game does not cheer).
    engine::Ref<CompletionCheer> cheer;
    // The hand that shows a drag when the child waits at the start of a run (games without a
    // tutorial; set by the scene kit).
    engine::Ref<IdleHint> idleHint;

    // Base name of the end-of-game screenshot: every game gives its own ("Dummy" here); an empty
    // name takes none.
    virtual std::string GetCaptureName() { return "Dummy"; }
    void awake() override {}
    // The canvas takes the manager's UI camera. Games that override it call it first.
    void start() override;
    // Counts play time while the clock runs; games that override it call it.
    void update() override;
    // Music, hidden retry panel, the reward clip made ready. Games call it first.
    virtual void GameStart();
    // The child began a drag: the first call of a game run starts the clock and hides the
    // back button.
    virtual void ActionPlayGame();
    // Back button: leaves without reward and hands no play time to the title.
    virtual void ActionBack();
    // End button: screenshot, then the reward sequence.
    virtual void ActionEndGame();

    engine::Routine _ActionEndGame();
    // Next button (after the mark): leaves with the visit's play time.
    void ActionEndGameNext();
    // The current run's board is complete: the first call of a run (isComplete still false)
    // cheers from `centre` (world) with the "cheer" sound; then the retry panel slides in when
    // the game has one. Play-again clears isComplete, so the next run cheers again.
    void CompleteRun(engine::Vec2 centre, bool retryPanel = true);
    // The middle of the live children of `parent` in the world, or its own position without any.
    static engine::Vec2 CentreOf(const engine::GameObject* parent);
    // The drag the idle hint shows now: the game's own choice of a piece and its place, asked
    // only while MayHint(); none by default.
    virtual std::optional<IdleHint::Move> HintMove() { return std::nullopt; }
    // A run waits for its first drag: not yet played, not complete, no reward running, no
    // selection screen.
    bool MayHint() const { return !playing && !isComplete && !playEndEffect && !isSelectMode; }
    // The album's picture of the current run (GameManager::CaptureScreenShot with the capture
    // name): what the child made, without a cheer still flying over it.
    void CaptureRun();
    // Slides the retry panel in, unless it is already shown; a hide still sliding out is
    // taken back.
    void ShowRetryInfo();
    // Slides the retry panel out (cutting off a show still sliding in); it becomes invisible
    // and inert when the slide ends.
    void HideRetryInfo();
    // Shows the tutorial on the first visit of the day for this key.
    void CheckAndShowTutorialIfNeed(const std::string& key);
    // The tutorial's OK button.
    void ActionTutorialOk();

    // The piece's pointer down and up, begin and end of a drag go to the handlers below, each a
    // game overrides for the events it uses (the others do nothing); none after this is gone.
    void ListenToDraggable(Draggable& piece);
    virtual void DraggablePointerDownCallBack(Draggable&, engine::PointerEventData&) {}
    virtual void DraggablePointerUpCallBack(Draggable&, engine::PointerEventData&) {}
    virtual void DraggableBeginDragCallBack(Draggable&, engine::PointerEventData&) {}
    virtual void DraggableEndDragCallBack(Draggable&, engine::PointerEventData&) {}

private:
    // Hands over to the title once; a second tap (or the automatic return after a tap) would
    // start a second scene switch while the first is running.
    void Leave(float handedPlayTime);

    bool leaving_ = false;
    // The retry panel's one slide, in or out: a newer one replaces it.
    engine::Tween retrySlide_;
    bool retryHiding_ = false;
};

}  // namespace Tamsel::Quillo14
