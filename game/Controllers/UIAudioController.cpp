// The audio player: taps, one-shots and the background music on the shared mixer's two
// sources, following the switches of AudioManager.
#include "game/Controllers/UIAudioController.h"

#include "engine/audio/Mixer.h"
#include "engine/scene/Node.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"
#include "engine/tween/Tween.h"
#include "game/Templates/SoundBank.h"

namespace Quorvane::Controllers {

using ninefold::SoundBank;

SoundBank& UIAudioController::sounds() {
  // Made on first use; constructing it only queues the clips, which a worker then makes.
  static SoundBank bank;
  return bank;
}

nf::ClipRef UIAudioController::clip(const std::string& name) { return sounds().clip(name); }

void UIAudioController::Awake() {
  Singleton::Awake();
  // The switches are loaded before the events are subscribed (OnEnable), so loading them
  // does not start or stop anything.
  AudioManager::initAudioStatus();
  nf::Mixer& mixer = nf::Mixer::shared();
  if (!thisAudioSource) thisAudioSource = &mixer.effects();
  if (!BGAudioSource) BGAudioSource = &mixer.music();
  SoundBank& bank = sounds();
  if (!ButtonTapSound) ButtonTapSound = bank.clip(SoundBank::kButtonTap);
  if (!Close_Button) Close_Button = bank.clip(SoundBank::kCloseButton);
  if (!LevelCompleteBG) LevelCompleteBG = bank.clip(SoundBank::kLevelCompleteBG);
  thisAudioSource->setMute(!AudioManager::SoundStatus);
  BGAudioSource->setMute(!AudioManager::MusicStatus);
}

void UIAudioController::OnEnable() {
  nf::Handle<UIAudioController> self(this);
  soundConn_ = AudioManager::OnSoundStatusChangedEvent.connect([self](bool on) {
    if (auto* s = self.get()) s->OnSoundStatusChanged(on);
  });
  musicConn_ = AudioManager::OnMusicStatusChangedEvent.connect([self](bool on) {
    if (auto* s = self.get()) s->OnMusicStatusChanged(on);
  });
}

void UIAudioController::OnDisable() {
  soundConn_.disconnect();
  musicConn_.disconnect();
}

void UIAudioController::Start() {
  // The two menu pieces take turns over successive app starts.
  nf::PreferenceStore* p = nf::Storage::current().prefs;
  if (!p) return;
  const bool wasZero = p->hasKey(kMusicPieceKey) && p->getInt(kMusicPieceKey, 0) == 0;
  p->setInt(kMusicPieceKey, wasZero ? 1 : 0);
  // The menu's piece is asked for now, so that it is made while the loading scene waits; the
  // game screen's piece when a game first plays it.
  menuMusic(0);
}

const nf::ClipRef& UIAudioController::menuMusic(int piece) {
  const size_t i = piece == 1 ? 1 : 0;
  if (!MainMenuBG[i]) MainMenuBG[i] = sounds().clip(i == 0 ? SoundBank::kMainMenuBG0 : SoundBank::kMainMenuBG1);
  if (!GameplayBG[i]) GameplayBG[i] = sounds().clip(i == 0 ? SoundBank::kGameplayBG0 : SoundBank::kGameplayBG1);
  return MainMenuBG[i];
}

int UIAudioController::musicPiece() const {
  nf::PreferenceStore* p = nf::Storage::current().prefs;
  const int v = p ? p->getInt(kMusicPieceKey, 0) : 0;
  return v == 1 ? 1 : 0;  // a damaged value must not index past the two pieces
}

void UIAudioController::OnSoundStatusChanged(bool on) {
  if (!thisAudioSource) return;
  // Off cuts what is sounding and whatever still waits; muting also silences effects other
  // code starts on the source directly.
  if (!on) {
    thisAudioSource->stop();
    thisAudioSource->cancelScheduled();
  }
  thisAudioSource->setMute(!on);
}

void UIAudioController::OnMusicStatusChanged(bool on) {
  if (BGAudioSource) BGAudioSource->setMute(!on);
  if (on)
    EnableBGSoundForUI();
  else
    DisableBGSoundForUI(false);
}

// ---- Taps ------------------------------------------------------------------------------

void UIAudioController::PressAnimation(nf::Node* button) {
  if (!button) return;
  // A press while the previous one still runs: finish that one first, so the remembered rest
  // scale is the real one and not a shrunken frame.
  nf::Tween::killTweensOf(button, true);
  const nf::Vec3 rest = button->localScale;
  nf::SequenceHandle seq = nf::Tween::sequence(nf::Handle<nf::Tracked>(button));
  seq.append(nf::Tween::scale(button, nf::Vec3{rest.x - 0.1f, rest.y - 0.1f, 1}, 0.1f).setEase(nf::Ease::Linear));
  seq.append(nf::Tween::scale(button, rest, 0.1f).setEase(nf::Ease::Linear));
  seq.setTarget(nf::Handle<nf::Tracked>(button));
}

void UIAudioController::OnButtonTap() {
  if (AudioManager::SoundStatus && thisAudioSource && ButtonTapSound) thisAudioSource->playOneShot(ButtonTapSound);
}

void UIAudioController::OnButtonTap(nf::Node* clickedbutton, bool PlayTapSound) {
  if (PlayTapSound && AudioManager::SoundStatus && thisAudioSource && ButtonTapSound)
    thisAudioSource->playOneShot(ButtonTapSound);
  if (clickedbutton) PressAnimation(clickedbutton);
}

void UIAudioController::OnButtonTap(nf::Node* clickedbutton, bool PlayTapSound, nf::ClipRef buttonSwapSound) {
  if (PlayTapSound && AudioManager::SoundStatus && thisAudioSource) {
    nf::ClipRef c = buttonSwapSound ? buttonSwapSound : ButtonTapSound;
    if (c) thisAudioSource->playOneShot(c);
  }
  if (clickedbutton) PressAnimation(clickedbutton);
}

void UIAudioController::OnPlayAudioOneShot(nf::ClipRef c, float delay) {
  if (!AudioManager::SoundStatus || !thisAudioSource || !c) return;
  if (delay <= 0) {
    thisAudioSource->playOneShot(c);
    return;
  }
  // Asked again when the wait ends: a switch turned off meanwhile drops it.
  thisAudioSource->playOneShotDelayed(c, delay, 1.f, [] { return AudioManager::SoundStatus; });
}

// ---- Music -----------------------------------------------------------------------------

void UIAudioController::fadeMusic(float to, float seconds, std::function<void()> done) {
  nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(this));
  nf::AudioSource* src = BGAudioSource;
  nf::TweenHandle t = nf::Tween::value(
      nf::Handle<nf::Tracked>(this), [src] { return src->volume(); }, [src](float v) { src->setVolume(v); }, to,
      seconds);
  if (!t.valid()) {
    // No tween service (no world): jump to the end.
    src->setVolume(to);
    if (done) done();
    return;
  }
  t.setEase(nf::Ease::Linear);
  if (done) t.onComplete(std::move(done));
}

void UIAudioController::fadeOutThen(std::function<void()> then) {
  if (BGAudioSource->isPlaying())
    fadeMusic(0, 1.f, std::move(then));
  else {
    BGAudioSource->setVolume(0);
    then();
  }
}

void UIAudioController::clearEffectsClip() {
  if (thisAudioSource && thisAudioSource->clip()) {
    thisAudioSource->setClip(nullptr);
    thisAudioSource->setLoop(false);
  }
}

void UIAudioController::EnableBGSoundForMainMenu() {
  clearEffectsClip();
  // The music goes on across screens: a return to the menu does not restart it.
  if (!AudioManager::MusicStatus || !BGAudioSource || BGAudioSource->isPlaying()) return;
  BGAudioSource->setVolume(0);
  BGAudioSource->setClip(menuMusic(0));
  BGAudioSource->setLoop(true);
  BGAudioSource->play();
  fadeMusic(kMusicVolume, 1.f);
}

void UIAudioController::EnableBGSoundForUI() {
  if (!AudioManager::MusicStatus || !BGAudioSource) return;
  BGAudioSource->setVolume(0);
  BGAudioSource->setClip(menuMusic(1 - musicPiece()));
  BGAudioSource->play();
  fadeMusic(kMusicVolume, 1.f);
}

void UIAudioController::DisableBGSoundForUI(bool dOFade) {
  if (!BGAudioSource || !BGAudioSource->isPlaying()) return;
  if (dOFade) {
    nf::AudioSource* src = BGAudioSource;
    fadeMusic(0, 1.f, [src] { src->stop(); });
  } else {
    nf::Tween::killTweensOf(nf::Handle<nf::Tracked>(this));
    BGAudioSource->stop();
  }
}

void UIAudioController::EnableBGSoundForLevelComplete() {
  if (!AudioManager::MusicStatus || !BGAudioSource) return;
  nf::Handle<UIAudioController> self(this);
  fadeOutThen([self] {
    UIAudioController* s = self.get();
    if (!s) return;
    s->BGAudioSource->setLoop(false);
    s->BGAudioSource->setClip(s->LevelCompleteBG);
    s->BGAudioSource->play();
    s->fadeMusic(kMusicVolume, 1.f);
  });
}

void UIAudioController::EnableBGSoundForUI(nf::ClipRef _clip, bool playShot, bool fromplayer) {
  if (!AudioManager::MusicStatus || !BGAudioSource || BGAudioSource->isPlaying()) return;
  BGAudioSource->setVolume(0);
  fadeMusic(kMusicVolume, 2.5f);
  BGAudioSource->setClip(_clip);
  if (playShot) {
    if ((AudioManager::SoundStatus || fromplayer) && _clip) BGAudioSource->playOneShot(_clip);
  } else {
    BGAudioSource->play();
  }
}

}  // namespace Quorvane::Controllers
