// The harness's usage text, kept beside the command table it describes.
#include "platform/headless/Help.h"

namespace nf {

// Returns the harness's manual as one string literal: usage, options, exit status, then the
// commands grouped by purpose. The view points into static storage, so a caller may keep it as
// long as the program runs, and no call allocates or can fail. Nothing ties the words to the code
// that does the work: the options are parsed in parseHeadlessOptions() and the commands live in
// the table that Harness::addCommand() fills. Whoever adds, renames or removes an option or a
// command, or changes a default or an exit status, has to edit this text by hand as well.
std::string_view headlessHelp() {
  // A raw literal prints exactly as typed. The text begins straight after the opening parenthesis,
  // so the output has no blank first line, and it ends with the line break after the quit entry,
  // so a caller need not add one. Column alignment is made of the spaces seen here, a backslash
  // would print as a backslash, and a C++ comment placed inside would become part of the help. The
  // literal ends at the first closing parenthesis directly followed by a double quote; text that
  // needs that pair, say a quoted word in parentheses, calls for a delimiter, as in
  // R"help(...)help".
  return R"(ninefold-headless: the whole game without a window, on a fixed 1/60 s clock, driven by a
script of commands (one per line; blank lines and lines starting with # are ignored).

Usage:
  ninefold-headless [--data DIR] [--size W H] [--dpi N] [--seed N] [--groups]
                    [--net on|off] [--ads-fill on|off] [--ads-latency S] [--remote FILE]
                    [--date YYYY-MM-DDTHH:MM:SS] [--replay FILE] [SCRIPT]
  ninefold-headless --help

  --data DIR        data folder and preference store (default: a new empty temporary folder)
  --size W H        screen size in pixels (default 1080 1920)
  --dpi N           screen density (default 420)
  --seed N          seed of the random source (default fixed, so runs repeat)
  --groups          3 x 3 groups count as lines and blocks are uncoloured
  --net, --ads-fill, --ads-latency, --date
                    launch conditions, as the commands of the same name before the first frame
  --remote FILE     the remote configuration backend serves this file's bytes as its document
  --replay FILE     play a recorded session frame for frame first, then run SCRIPT on its end
  SCRIPT            a file of commands; standard input when absent or -, read as it arrives

Exit status: 0 when the script ran to its end or to quit; 2 at the first command that cannot
be carried out, with one line on standard error naming the line and the reason.

Commands (screen points are pixels from the top left; each runs at least one frame unless
marked *):
Time
  wait S                  frames until S seconds of game time have passed
  frames N                N frames
Player input
  tap X Y                 pointer down, one frame, pointer up
  down X Y | move X Y | up X Y
                          one pointer event, then one frame
  drag X1 Y1 X2 Y2 S      down, one move per frame along the line for S seconds, up
  click HANDLER [ARG]     tap the visible button of the top screen with that press handler
  place SLOT ROW COL      drag tray block SLOT (0 right, 1 middle, 2 left) onto board cell ROW COL
  bomb ROW COL            release the pointer on board cell ROW COL (fires an armed bomb)
  back                    the back key
  resize W H              the window becomes W x H pixels
  key NAME                Left Right Up Down Tab Enter Space Escape, as a keyboard sends them
  background S            lose focus, S seconds pass without frames, regain focus
Environment
  net on|off              network reachability
  ads fill on|off | ads error DOMAIN CODE MESSAGE... | ads watch full|early
  ads showfail on|off | ads length S | ads latency S | ads pausehost on|off
                          the simulated ad network
  remote set KEY VALUE | remote fail on|off
                          the remote configuration backend
  consent required on|off | consent form accept|decline|error MESSAGE...
  consent options on|off | consent optionsfail MESSAGE...
                          the consent service
  store review ok|error | store update none|flexible|immediate
  store updateflow accept|decline|fail
                          the review and update services
  date YYYY-MM-DDTHH:MM:SS
                          the device's local date and time (it runs on from there)
  pref set int|float|text KEY VALUE | pref del KEY
                          write the preference store
Inspection (one line of JSON each)
  screens                 the screen stack, bottom first
  prefs                   every stored preference
  game                    the running game: board cells, tray, score, bomb, meter, over
  node PATH               one node under the top screen (or, with a leading /, the UI root)
  texts                   every visible text, in drawing order
  events                  analytics events since the previous events
  log                     debug log lines since the previous log
  urls                    links the app asked to open since the previous urls
  stats                   frame work times, pixels written, a memset yardstick, memory
  screenshot FILE *       the current frame as a PNG
  quit *                  stop here (exit 0)
)";
}

}  // namespace nf
