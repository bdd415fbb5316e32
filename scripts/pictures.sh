#!/bin/sh
# Draws every picture the render tests can write (dialogs, boards, hex board, service screens,
# the UI demo, and each screen in the languages with other scripts or long words) into a
# folder, one subfolder per kind, to look at after a change of the look.
# Usage: scripts/pictures.sh [FOLDER]   (default: build/pictures)
set -eu
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-build/pictures}")
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset headless >/dev/null
cmake --build --preset headless -j "$jobs"
t=build/headless/tests
run() {  # VARIABLE FOLDER PROGRAM FILTER
  mkdir -p "$out/$2"
  env "$1=$out/$2" "$t/$3" --gtest_filter="$4" --gtest_brief=1
}
run NF_DIALOG_PNG_DIR dialogs game/dialogs/test_dialogs 'DialogRender.*'
run NF_BOARD_PNG_DIR board game/board/test_board 'BoardRender.*'
run NF_HEX_PNG_DIR hex game/hex/test_hex '*HexScreenRender*'
run NF_SERVICES_PNG_DIR services game/services/test_game_services 'ServicesRender.*'
run NF_SESSION_PNG_DIR session game/session/test_session '*GameScreenRender*'
run NF_DEMO_PNG_DIR demo engine/ui/test_ui 'DemoScreen.*'
run NF_LOCALIZATION_PNG_DIR languages game/localization/test_localization 'ScreenTexts.PicturesInOtherScriptsAndLongWords'
echo "pictures in $out"
