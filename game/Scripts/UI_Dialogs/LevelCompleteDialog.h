// The end-of-game dialog "LevelCompleteDialog": the final score with the new-best celebration
// (or, after a daily challenge, whether it was completed), the one-time review request, and the
// ways on: a new game, the daily challenge again, or home.
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace nf {
class Text;
}

namespace ninefold {

class LevelCompleteDialog : public nf::Component {
 public:
  nf::Handle<nf::Node> ComfetiParticles;
  nf::Handle<nf::Text> text_Score;  // its parent is the score panel
  std::string Best_Score = "Best_Score";
  std::string Audio_LevelComplete = "Audio_LevelComplete";
  nf::Handle<nf::Node> btnPlayAgain;
  nf::Handle<nf::Node> btnNewGame;
  nf::Handle<nf::Node> btnMain;
  nf::Handle<nf::Node> ScoreContainer;
  nf::Handle<nf::Node> TXT_FailedDaily;
  nf::Handle<nf::Node> TXT_CompletedDaily;
  // Where the finished board is shown (the session lifts it above the dialog).
  nf::Handle<nf::Node> BoardSlot;

  static constexpr const char* kReviewKey = "ReviewDoneNew";
  static constexpr float kReviewLock = 2.f;

  void BtnNewGameClick(nf::Node* btn);
  void BtnPlayAgainClick(nf::Node* btn);
  void BtnMainClick(nf::Node* btn);
  void LoadGamePlay();
  void MainButton();
  void ReviewScreen();

  // Whether this game over showed the new-best celebration (tests, inspection).
  bool newBestShown() const { return newBest_; }

  // Fits the finished board to its slot (again when the window changes arrangement).
  void placeBoard();

  void Awake() override;
  void Start() override;

 private:
  void DailyLayout();
  void NormalLayout();
  bool newBest_ = false;
};

}  // namespace ninefold
