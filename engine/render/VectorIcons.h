// The game's icon set, drawn as vector paths in one stroke style (round caps and joins, a stroke
// of 1/12 of the icon's size), so icons stay crisp at any size and take any colour.
#pragma once
#include <string_view>

#include "engine/render/DrawApi.h"

namespace nf {

enum class Icon : uint8_t {
  Pause, Play, Home, Gear, Star, Crown, Coin, SoundOn, SoundOff, MusicOn, MusicOff, Close, Back,
  Check, Replay, Bomb, Hand, Lock, Globe, Heart, Info, Trophy, Share, Plus, Vibration
};
constexpr int kIconCount = 25;

// Draws `icon` centered in the largest square inside `box`. `weight` scales the stroke width.
void drawIcon(DrawApi& api, Icon icon, const Rect& box, Color color, float weight = 1.f);

// Lower-case names ("pause", "sound_off", ...) for templates and tests.
const char* iconName(Icon icon);
bool iconFromName(std::string_view name, Icon& out);

}  // namespace nf
