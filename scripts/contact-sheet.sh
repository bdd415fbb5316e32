#!/bin/sh
# Screenshots of every screen at the supported window sizes (phones, tablets, landscape
# windows) in five languages, driven through the headless harness as a player plays, into one
# folder per language and size, plus one overview sheet per language and screen.
# Usage: scripts/contact-sheet.sh [FOLDER]   (default: build/contact-sheet)
#        CONTACT_SHEET_LANGUAGES="German" CONTACT_SHEET_SIZES="phone1080x1920" for fewer shots.
set -eu
trap '' PIPE
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/contact-sheet}")
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$((jobs > 5 ? 5 : jobs))" --target ninefold-headless >/dev/null
exe=build/headless/platform/headless/ninefold-headless

# name width height dpi
sizes="phone720x1280 720 1280 280
phone1080x1920 1080 1920 420
phone1080x2400 1080 2400 420
phone390x844at3x 1170 2532 480
tablet1536x2048 1536 2048 264
tablet2048x1536 2048 1536 264
landscape1280x800 1280 800 160
landscape1920x1080 1920 1080 160
landscape844x390at3x 2532 1170 480"
[ -n "${CONTACT_SHEET_SIZES:-}" ] && sizes=$(echo "$sizes" | grep -wE "^($(echo "$CONTACT_SHEET_SIZES" | tr ' ' '|'))")
languages=${CONTACT_SHEET_LANGUAGES:-English German Malay Japanese Russian}

# A board full but for a 2 x 2 corner: the offered single square drops there, the 3 x 3 block
# then fits nowhere, and the game ends on a new best (level complete, then the review prompt).
progress() {
  full="1,1,1,1,1,1,1,1,1"; hole="0,0,1,1,1,1,1,1,1"; fc="4,4,4,4,4,4,4,4,4"; hc="0,0,4,4,4,4,4,4,4"
  printf '<?xml version="1.0" encoding="utf-8"?>\n<Progress>\n  <Level-Main>\n    <Blocks>\n'
  for r in "$hole" "$hole" "$full" "$full" "$full" "$full" "$full" "$full" "$full"; do printf '      <Row>%s</Row>\n' "$r"; done
  printf '    </Blocks>\n    <Color>\n'
  for r in "$hc" "$hc" "$fc" "$fc" "$fc" "$fc" "$fc" "$fc" "$fc"; do printf '      <Row>%s</Row>\n' "$r"; done
  printf '    </Color>\n  </Level-Main>\n</Progress>\n'
}

# The harness as a conversation (it answers queries line by line as they arrive): each step
# waits until the screen it leads to is on top instead of trusting a fixed time, so a slow
# machine or a refused tap cannot shoot the wrong screen.
open_app() {  # DATA W H DPI
  pipes=$(mktemp -d)
  mkfifo "$pipes/in" "$pipes/out"
  "$exe" --data "$1" --size "$2" "$3" --dpi "$4" <"$pipes/in" >"$pipes/out" 2>>"$pipes/err" &
  app=$!
  exec 3>"$pipes/in" 4<"$pipes/out"
}
close_app() {
  say quit
  exec 3>&- 4<&-
  wait "$app" || { echo "  $where: a step failed: $(cat "$pipes/err")"; }
  rm -rf "$pipes"
}
# A harness that stopped at a failed step takes no more lines: the rest of the run is skipped.
say() { printf '%s\n' "$*" >&3 2>/dev/null || true; }
top() {  # the screen on top of the stack
  say screens
  read -r answer <&4 || answer=
  echo "$answer" | sed -n 's/.*"\([^"]*\)"\]}$/\1/p'
}
# Waits (in quarter seconds, 10 s at most) until SCREEN is on top.
until_top() {  # SCREEN
  n=0
  while [ "$(top)" != "$1" ]; do
    n=$((n + 1))
    [ "$n" -gt 40 ] && { echo "  $where: waited for $1 in vain"; return 1; }
    say wait 0.25
  done
}
# Does STEP (a tap on a button by its handler's name, or the back key) and waits for SCREEN; a
# step the input gate refused (the screen is still the one it was done on) is done again.
step() {  # SCREEN COMMAND...
  want=$1; shift
  on=$(top)
  for try in 1 2 3; do
    say "$@"
    n=0
    while [ "$(top)" != "$want" ] && [ "$n" -lt 12 ]; do
      n=$((n + 1))
      say wait 0.25
    done
    [ "$(top)" = "$want" ] && return 0
    [ "$(top)" = "$on" ] || break
  done
  until_top "$want"
}
press() { step "$2" click "$1"; }  # HANDLER SCREEN
back_to() { step "$1" back; }      # SCREEN

# A still frame of what is on top, once its opening animation has played.
shot() {  # FILE
  say wait 1
  say screenshot "$dir/$1"
}

# A new data folder of a returning player in that language (prompt accepted, tutorial done).
returning() {  # LANGUAGE NAME W H DPI
  rm -rf "$data"; data=$(mktemp -d)
  printf 'pref set text Language %s\npref set int PrivacyPolicy 1\npref set int HelpShow 3\nquit\n' "$1" |
    "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null || echo "  $1 $2: a step failed"
}

shoot() {  # LANGUAGE NAME W H DPI
  dir="$out/$1/$2"
  where="$1 $2"
  mkdir -p "$dir"
  data=$(mktemp -d)
  # First launch: the privacy prompt, then the tutorial's first step.
  open_app "$data" "$3" "$4" "$5"
  say pref set text Language "$1"
  until_top PrivacyPolicyAsk && shot 01-privacy.png
  press BtnAcceptClick GamePlay && say wait 1 && shot 02-tutorial.png
  close_app

  rm -rf "$data"; data=$(mktemp -d)
  progress >"$data/progress.xml"
  "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null <<SCRIPT
pref set text Language $1
pref set int PrivacyPolicy 1
pref set int HelpShow 3
pref set int GameStatus 1
pref set int CurrentScore 2760
pref set int BestScore 2500
pref set int FirstLevelLoad 0
pref set int TotalBombCount 0
pref set int UserCoins 1284
pref set text GamePlayBlocks 12-101,34-102,NA-103
quit
SCRIPT
  open_app "$data" "$3" "$4" "$5"
  until_top MainMenu && say wait 2 && shot 03-menu.png
  press BtnSettingClick SettingsDialog && shot 04-settings.png
  press BtnLanguageClick LanguageDialog && shot 05-language.png
  back_to SettingsDialog && back_to MainMenu && back_to QuitGamePopup && shot 06-quit.png
  back_to MainMenu
  press BtnContinueClick GamePlay && say wait 1 && shot 07-game.png
  press BtnPauseClick PauseDialog && shot 08-pause.png
  back_to GamePlay
  press BtnBombClick BombPurchase && shot 09-bomb-refill.png
  back_to GamePlay && say wait 0.5
  # The single square into the corner: the game ends, the review prompt follows the dialog.
  say place 0 0 0
  until_top LevelCompleteDialog && shot 10-level-complete.png
  until_top GoogleReviewScreen && shot 11-review.png
  close_app

  returning "$@"
  open_app "$data" "$3" "$4" "$5"
  until_top MainMenu && say wait 1
  press BtnDailyChallengeClick DailyChallengeIntro && shot 12-daily-intro.png
  press BtnOkClick GamePlay && say wait 1 && shot 13-daily-game.png
  close_app

  returning "$@"
  open_app "$data" "$3" "$4" "$5"
  until_top MainMenu && say wait 1
  press BtnPlayClick_Hex GamePlay && say wait 1 && shot 14-hex-game.png
  close_app
  rm -rf "$data"
}

for lang in $languages; do
  # The sizes of one language side by side; the next language once they are all done.
  echo "$sizes" | {
    while read -r name w h dpi; do
      shoot "$lang" "$name" "$w" "$h" "$dpi" &
    done
    wait
  }
done

# One page to look at them all: a row per screen, a column per window size, per language.
{
  echo '<!doctype html><meta charset="utf-8"><title>Ninefold contact sheet</title>'
  echo '<style>body{background:#333;color:#eee;font:14px sans-serif}img{height:300px;margin:2px}</style>'
  for lang in $languages; do
    echo "<h2>$lang</h2>"
    for shot in $(ls "$out/$lang"/*/ | grep png | sort -u); do
      printf '<div>%s<br>' "$shot"
      echo "$sizes" | while read -r name w h dpi; do
        [ -f "$out/$lang/$name/$shot" ] && printf '<img title="%s" src="%s/%s/%s">' "$name" "$lang" "$name" "$shot"
      done
      echo '</div>'
    done
  done
} >"$out/index.html"
echo "contact sheet in $out"
