// The player's sound, music and vibration switches: held class-wide, stored in the preference
// store inverted (0 = on, 1 = off) and announced on every change, so every screen and the
// audio player follow the same switches.
#pragma once
#include <string>

#include "engine/core/Signal.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/Storage.h"

namespace Quorvane::Controllers {

class AudioManager {
 public:
  AudioManager() = delete;

  static inline nf::Signal<bool> OnSoundStatusChangedEvent;
  static inline nf::Signal<bool> OnMusicStatusChangedEvent;
  static inline nf::Signal<bool> OnVibrateStatusChangedEvent;

  static inline bool SoundStatus = true;
  static inline bool MusicStatus = true;
  static inline bool VibrateStatus = false;

  static constexpr const char* kSoundKey = "isSoundEnabled";
  static constexpr const char* kMusicKey = "isMusicEnabled";
  static constexpr const char* kVibrateKey = "isVibrateEnabled";

  static bool isSoundEnabled() { return SoundStatus; }
  static bool isMusicEnabled() { return MusicStatus; }
  static bool isVibrateEnabled() { return VibrateStatus; }

  // Reads the three switches (sound and music on, vibration off for a fresh install) and
  // stores them back, so all three keys exist after the first start.
  static void initAudioStatus() {
    SetSoundStatus(readInverted(kSoundKey, 0));
    SetMusicStatus(readInverted(kMusicKey, 0));
    SetVibrateStatus(readInverted(kVibrateKey, 1));
  }

  static void SetSoundStatus(bool Status) { set(SoundStatus, kSoundKey, Status, OnSoundStatusChangedEvent); }
  static void SetMusicStatus(bool Status) { set(MusicStatus, kMusicKey, Status, OnMusicStatusChangedEvent); }
  static void SetVibrateStatus(bool Status) {
    set(VibrateStatus, kVibrateKey, Status, OnVibrateStatusChangedEvent);
  }

  static void ToggleSoundStatus() { SetSoundStatus(!SoundStatus); }
  static void ToggleMusicStatus() { SetMusicStatus(!MusicStatus); }

 private:
  // The stored value is 0 for "on": anything else (1, or a damaged value) reads as off.
  static bool readInverted(const char* key, int32_t def) {
    nf::PreferenceStore* p = nf::Storage::current().prefs;
    return (p ? p->getInt(key, def) : def) == 0;
  }
  static void set(bool& field, const char* key, bool status, nf::Signal<bool>& event) {
    field = status;
    if (nf::PreferenceStore* p = nf::Storage::current().prefs) p->setInt(key, status ? 0 : 1);
    if (event.subscriberCount() > 0) event.raise(status);
  }
};

}  // namespace Quorvane::Controllers
