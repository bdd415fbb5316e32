// German (de-DE): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Keys are compared byte by byte, so the straight apostrophe in "Let's play" and the × in "Fill
// the 3 × 3 square" must match the caller's; a translation may use its own signs, as "Los geht’s"
// does. "Privacy choices" and "Privacy options" share "Datenschutzoptionen", so on a switch to
// Czech an open label with that text is read as the earlier "Privacy choices" and becomes "Volby
// soukromí". "Fortsetzen" and "Weiter" differ, so "Continue" and "Resume" each find their own way
// back. A row with equal sides, such as "Hex", shows the same text as a missing row would.
const Phrase kPhrases[] = {
    {" Coins", " Münzen"},
    {"No moves left", "Keine Züge mehr"},
    {"Keep going: a free bomb clears room on the board.", "Spiel weiter: Eine Gratis-Bombe schafft Platz auf dem Spielfeld."},
    {"Watch a video", "Video ansehen"},
    {"Level up!", "Neues Level!"},
    {"Reward", "Belohnung"},
    {"Collect", "Einsammeln"},
    {"Paused", "Pause"},
    {"Sound", "Ton"},
    {"Music", "Musik"},
    {"Continue", "Fortsetzen"},
    {"Resume", "Weiter"},
    {"Home", "Menü"},
    {"Leave Ninefold?", "Ninefold verlassen?"},
    {"Your game is saved. Come back soon!", "Dein Spiel ist gespeichert. Bis bald!"},
    {"Come back soon!", "Bis bald!"},
    {"Stay", "Bleiben"},
    {"Quit", "Beenden"},
    {"No internet connection", "Keine Internetverbindung"},
    {"Please check your connection and try again.", "Bitte prüfe deine Verbindung und versuche es erneut."},
    {"OK", "OK"},
    {"Score", "Punkte"},
    {"New best!", "Neuer Rekord!"},
    {"Challenge complete!", "Challenge geschafft!"},
    {"Another day, another win.", "Neuer Tag, neuer Sieg."},
    {"So close!", "Knapp daneben!"},
    {"The board filled up before 96%.", "Das Spielfeld war vor 96\u00A0% voll."},
    {"New Game", "Neues Spiel"},
    {"Play Again", "Nochmal"},
    {"Daily Challenge", "Tägliche Challenge"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Neun Felder starten mit Zählern. Räume Reihen durch diese Felder ab, um die Zähler zu senken."},
    {"Reach 96% to complete the day.", "Erreiche 96\u00A0%, um den Tag zu schaffen."},
    {"Let's play", "Los geht’s"},
    {"Out of bombs", "Keine Bomben mehr"},
    {"A bomb clears the area around any cell.", "Eine Bombe räumt den Bereich um ein beliebiges Feld ab."},
    {"Tap a cell to use the bomb", "Tippe auf ein Feld, um die Bombe zu zünden"},
    {"Combo!", "Kombo!"},
    {"Version", "Version"},
    {"Your privacy", "Datenschutz"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Wir nutzen einige Dienste, um Werbung anzuzeigen und zu verstehen, wie das Spiel gespielt wird. Bitte lies unsere Datenschutzerklärung und akzeptiere sie, um loszulegen."},
    {"Privacy Policy", "Datenschutzerklärung"},
    {"Accept", "Akzeptieren"},
    {"Loading", "Wird geladen"},
    {"Settings", "Einstellungen"},
    {"Notifications", "Mitteilungen"},
    {"Rate us", "Bewerte uns"},
    {"Share", "Teilen"},
    {"Language", "Sprache"},
    {"Privacy choices", "Datenschutzoptionen"},
    {"Play", "Spielen"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Highscore"},
    {"Enjoying Ninefold?", "Gefällt dir Ninefold?"},
    {"Not really", "Nicht wirklich"},
    {"Love it!", "Ja, sehr!"},
    {"Something went wrong", "Etwas ist schiefgelaufen"},
    {"Try now", "Jetzt testen"},
    {"Later", "Später"},
    {"Close", "Schließen"},
    {"Level {0}", "Level {0}"},
    {"Yes", "Ja"},
    {"No", "Nein"},
    {"Try our Sudoku!", "Probier unser Sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ein entspanntes Zahlenrätsel von den Machern von Ninefold. Kostenlos spielbar."},
    {"A quick rating in the store helps us a lot. Thank you!", "Eine kurze Bewertung im Store hilft uns sehr. Danke!"},
    {"I like it", "Gefällt mir"},
    {"Privacy options", "Datenschutzoptionen"},
    {"The privacy options could not be shown. Please try again later.", "Die Datenschutzoptionen konnten nicht angezeigt werden. Bitte versuche es später erneut."},
    {"Colour symbols", "Farbsymbole"},
    {"Drop the square to fill the row", "Lege das Quadrat ab, um die Reihe zu füllen"},
    {"Now fill the column", "Fülle jetzt die Spalte"},
    {"Fill the 3 × 3 square", "Fülle das 3 × 3-Quadrat"},
};

}  // namespace

// Building the pack inside the function, not as an object at namespace scope, makes it ready
// whenever it is first asked for, even during another file's static initialization. It is const
// throughout: switching language selects another pack and changes nothing in this one.
const LanguagePack& german() {
  // Both month lists are needed although they are equal, because monthName reads the first and
  // fillDate the second. 5 March 2024 runs through "{d}. {M} {y}" and gives "5. März 2024". The
  // minimum of 1 groups from four digits on: 1234 gives "1.234", while 999 stays whole. std::size
  // takes the row count from the array, so an added phrase is counted without an edit here.
  static const LanguagePack pack{
      "German",
      "de-DE",
      "Deutsch",
      ".",
      1,
      "{0}\u00A0%",
      {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
      {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"},
      "{d}. {M}",
      "{d}. {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // GameLocalization::use returns early when handed the address it already holds, without
  // rebuilding its table or raising languageChanged; a stable address makes that test work.
  return pack;
}

}  // namespace ninefold::lang
