// The game's sounds, made by the engine's synthesizer off the frame loop (ClipMaker): the block,
// line, button and dialog effects and the music pieces, each under the name the game's code and
// templates use for it. Every clip is stored once, as 16-bit samples.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipMaker.h"

namespace ninefold {

class SoundBank {
 public:
  // Effects (played once on the effects source).
  static constexpr const char* kBlockPick = "Sound_Block_Pic";
  static constexpr const char* kBlockPlace = "Sound_Block_Place";
  static constexpr const char* kBlockNotPlace = "Sound_Block_NotPlace";
  static constexpr const char* kBlockDestroy = "Sound_Block_Destroy";  // one line; see lineClear()
  static constexpr const char* kButtonTap = "ButtonTapSound";
  static constexpr const char* kCloseButton = "Close_Button";
  static constexpr const char* kLevelComplete = "Audio_LevelComplete";
  static constexpr const char* kBestScore = "Best_Score";
  // Music (played on the music source, at the game's music volume).
  static constexpr const char* kMainMenuBG0 = "MainMenuBG_0";
  static constexpr const char* kMainMenuBG1 = "MainMenuBG_1";
  static constexpr const char* kGameplayBG0 = "GameplayBG_0";  // the same pieces as MainMenuBG
  static constexpr const char* kGameplayBG1 = "GameplayBG_1";
  static constexpr const char* kLevelCompleteBG = "LevelCompleteBG";
  static constexpr int kMaxLineVariant = 6;

  // Promises every effect, the jingles and the level-complete music and has them made in that
  // order off the frame loop; nothing is synthesized on the caller's thread. The two long menu
  // loops are made only when first asked for (the second piece often never in a session).
  explicit SoundBank(nf::ClipMaker::Mode mode = nf::ClipMaker::defaultMode());
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip of that name, or null for a name the bank does not know. It may still be pending:
  // the mixer plays it from the moment it is made, and asking moves it to the front.
  nf::ClipRef clip(const std::string& name);
  // The line-clear chime for `lines` cleared at once (1..6, clamped): higher and fuller as the
  // count grows. Named "Sound_Block_Destroy_<n>"; lineClear(1) is Sound_Block_Destroy itself.
  nf::ClipRef lineClear(int lines);
  // Whether a clip of that name was promised yet.
  bool requested(const std::string& name) const;
  // Waits until every clip promised so far is made (tests, tools).
  void finish();
  // Every name clip() answers, music included.
  static std::vector<std::string> names();

  // The recipes, one clip each, made on the caller's thread, for tests and benchmarks.
  static nf::ClipRef makeBlockPick();
  static nf::ClipRef makeBlockPlace();
  static nf::ClipRef makeBlockNotPlace();
  static nf::ClipRef makeLineClear(int lines);
  static nf::ClipRef makeButtonTap();
  static nf::ClipRef makeCloseButton();
  static nf::ClipRef makeLevelComplete();
  static nf::ClipRef makeBestScore();
  static nf::ClipRef makeLevelCompleteMusic();
  static nf::ClipRef makeMenuLoop(int piece);  // 0 or 1

 private:
  nf::ClipRef promise(const std::string& name);

  nf::ClipMaker maker_;
  std::map<std::string, nf::ClipRef> clips_;
};

}  // namespace ninefold
