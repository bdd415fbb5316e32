// The audio player of the whole app: an effects source and a music source, the button tap with
// its small press animation, one-shot effects (optionally delayed, dropped when sound goes off
// meanwhile), and the background music that fades in to a quiet 0.03 and follows the music
// switch.
#pragma once
#include <array>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/core/Signal.h"
#include "game/Controllers/AudioManager.h"
#include "game/Controllers/Singleton.h"

namespace nf {
class AudioSource;
class Node;
class Button;
}  // namespace nf

namespace ninefold {
class SoundBank;
}

namespace Quorvane::Controllers {

// Has its own creation handler (loads the switches, takes its sources), so no duplicate check.
class UIAudioController : public Singleton<UIAudioController, false> {
 public:
  static constexpr float kMusicVolume = 0.03f;
  static constexpr const char* kMusicPieceKey = "MainMenuBGSound";

  // Sources (the shared mixer's two channels unless a test points them elsewhere).
  nf::AudioSource* thisAudioSource = nullptr;
  nf::AudioSource* BGAudioSource = nullptr;
  // Clips, taken from the game's sound bank at creation.
  nf::ClipRef LevelCompleteBG;
  std::array<nf::ClipRef, 2> MainMenuBG{};
  std::array<nf::ClipRef, 2> GameplayBG{};  // allocated, not used
  nf::ClipRef ButtonTapSound;
  nf::ClipRef Close_Button;
  std::string AudioFileStoreFolderPath;  // not used

  // The game's sounds, promised once per process on first use and made off the frame loop.
  static ninefold::SoundBank& sounds();
  // A clip of the bank by name ("Sound_Block_Place", "Best_Score", ...), or null.
  static nf::ClipRef clip(const std::string& name);

  // ---- Taps and one-shots ----
  // The tap sound, when sound is on; with a button, its press animation as well.
  void OnButtonTap();
  void OnButtonTap(nf::Node* clickedbutton, bool PlayTapSound);
  void OnButtonTap(nf::Node* clickedbutton) { OnButtonTap(clickedbutton, true); }
  void OnButtonTap(nf::Node* clickedbutton, bool PlayTapSound, nf::ClipRef buttonSwapSound);

  // When sound is on: the clip once on the effects source after `delay` seconds of game time
  // (now when delay <= 0); dropped if sound is switched off while it waits.
  void OnPlayAudioOneShot(nf::ClipRef clip, float delay);
  // By clip name, for callers that only know the sound bank's names.
  void OnPlayAudioOneShot(const std::string& clipName, float delay) { OnPlayAudioOneShot(clip(clipName), delay); }

  // ---- Music ----
  void EnableBGSoundForMainMenu();
  void EnableBGSoundForUI();
  void DisableBGSoundForUI(bool dOFade);
  void EnableBGSoundForLevelComplete();
  void EnableBGSoundForUI(nf::ClipRef _clip, bool playShot, bool fromplayer);

  // The press animation: scale down by 0.1 on x and y over 0.1 s, back over 0.1 s (linear).
  static void PressAnimation(nf::Node* button);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnSoundStatusChanged(bool on);
  void OnMusicStatusChanged(bool on);
  // Kills a running music fade and fades the music volume to `to` over `seconds`.
  void fadeMusic(float to, float seconds, std::function<void()> done = {});
  // Fades the playing music out over 1 s, then runs `then`; runs it at once when silent.
  void fadeOutThen(std::function<void()> then);
  void clearEffectsClip();
  int musicPiece() const;  // "MainMenuBGSound", 0 or 1
  // Menu music piece 0 or 1, asked of the sound bank on first use (made off the frame loop).
  const nf::ClipRef& menuMusic(int piece);

  nf::ScopedConnection soundConn_, musicConn_;
};

}  // namespace Quorvane::Controllers
