#!/bin/sh
# Screenshots of every screen at the supported window sizes (phones, tablets, landscape
# windows) in five languages, driven through the headless harness as a player plays, into one
# folder per language and size, plus one overview sheet per language and screen.
# Usage: scripts/contact-sheet.sh [FOLDER]   (default: build/contact-sheet)
set -eu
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
languages="English German Malay Japanese Russian"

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

# A new data folder of a returning player in that language (prompt accepted, tutorial done).
returning() {  # LANGUAGE NAME W H DPI
  rm -rf "$data"; data=$(mktemp -d)
  printf 'pref set text Language %s\npref set int PrivacyPolicy 1\npref set int HelpShow 3\nquit\n' "$1" |
    "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null || echo "  $1 $2: a step failed (see its screenshots)"
}

shoot() {  # LANGUAGE NAME W H DPI
  dir="$out/$1/$2"
  mkdir -p "$dir"
  data=$(mktemp -d)
  # First launch: the privacy prompt, then the tutorial's first step.
  "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null <<SCRIPT
pref set text Language $1
wait 3
screenshot $dir/01-privacy.png
click BtnAcceptClick
wait 2
screenshot $dir/02-tutorial.png
SCRIPT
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
  "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null <<SCRIPT || echo "  $1 $2: a step failed (see its screenshots)"
wait 6
screenshot $dir/03-menu.png
click BtnSettingClick
wait 1
screenshot $dir/04-settings.png
click BtnLanguageClick
wait 1
screenshot $dir/05-language.png
back
wait 1
back
wait 1
back
wait 1
screenshot $dir/06-quit.png
back
wait 1
click BtnContinueClick
wait 2
screenshot $dir/07-game.png
click BtnPauseClick
wait 1
screenshot $dir/08-pause.png
back
wait 1
click BtnBombClick
wait 1
screenshot $dir/09-bomb-refill.png
back
wait 1
place 0 0 0
wait 4.5
screenshot $dir/10-level-complete.png
wait 4
screenshot $dir/11-review.png
SCRIPT
  returning "$@"
  "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null <<SCRIPT || echo "  $1 $2: a step failed (see its screenshots)"
wait 6
click BtnDailyChallengeClick
wait 1
screenshot $dir/12-daily-intro.png
click BtnOkClick
wait 2
screenshot $dir/13-daily-game.png
SCRIPT
  returning "$@"
  "$exe" --data "$data" --size "$3" "$4" --dpi "$5" >/dev/null <<SCRIPT || echo "  $1 $2: a step failed (see its screenshots)"
wait 6
click BtnPlayClick_Hex
wait 2
screenshot $dir/14-hex-game.png
SCRIPT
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
