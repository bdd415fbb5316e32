// Czech (cs-CZ): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// translate() finds a text by its exact English key and returns the key itself when there is no
// row, so one changed character in a key shows English. The leading space of " Coins" belongs to
// both the key and the translation. Order matters as well: "Continue" and "Resume" are both
// "Pokračovat", and setLanguage maps an old label back through the first row that has its text. On
// a switch to German, an open "Pokračovat" label is read as "Continue" and becomes "Fortsetzen",
// not "Weiter".
const Phrase kPhrases[] = {
    {" Coins", " mincí"},
    {"No moves left", "Žádné další tahy"},
    {"Keep going: a free bomb clears room on the board.", "Hraj dál: bomba zdarma uvolní místo na desce."},
    {"Watch a video", "Zhlédnout video"},
    {"Level up!", "Nová úroveň!"},
    {"Reward", "Odměna"},
    {"Collect", "Vyzvednout"},
    {"Paused", "Pozastaveno"},
    {"Sound", "Zvuk"},
    {"Music", "Hudba"},
    {"Continue", "Pokračovat"},
    {"Resume", "Pokračovat"},
    {"Home", "Domů"},
    {"Leave Ninefold?", "Opustit Ninefold?"},
    {"Your game is saved. Come back soon!", "Hra je uložená. Brzy se vrať!"},
    {"Come back soon!", "Brzy se vrať!"},
    {"Stay", "Zůstat"},
    {"Quit", "Odejít"},
    {"No internet connection", "Bez připojení k internetu"},
    {"Please check your connection and try again.", "Zkontroluj připojení a zkus to znovu."},
    {"OK", "OK"},
    {"Score", "Skóre"},
    {"New best!", "Nový rekord!"},
    {"Challenge complete!", "Výzva splněna!"},
    {"Another day, another win.", "Další den, další výhra."},
    {"So close!", "Těsně vedle!"},
    {"The board filled up before 96%.", "Deska se zaplnila před dosažením 96\u00A0%."},
    {"New Game", "Nová hra"},
    {"Play Again", "Hrát znovu"},
    {"Daily Challenge", "Denní výzva"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Devět polí začíná s počítadlem. Mazáním řad, které jimi vedou, je odpočítáš."},
    {"Reach 96% to complete the day.", "Dosáhni 96\u00A0% a den je splněn."},
    {"Let's play", "Jdeme na to"},
    {"Out of bombs", "Došly bomby"},
    {"A bomb clears the area around any cell.", "Bomba vyčistí okolí libovolného pole."},
    {"Tap a cell to use the bomb", "Klepnutím na pole použiješ bombu"},
    {"Combo!", "Kombo!"},
    {"Version", "Verze"},
    {"Your privacy", "Tvoje soukromí"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Používáme několik služeb k zobrazování reklam a ke zjištění, jak se hra hraje. Před začátkem hry si přečti naše zásady ochrany soukromí a přijmi je."},
    {"Privacy Policy", "Ochrana soukromí"},
    {"Accept", "Přijmout"},
    {"Loading", "Načítání"},
    {"Settings", "Nastavení"},
    {"Notifications", "Oznámení"},
    {"Rate us", "Ohodnoť nás"},
    {"Share", "Sdílet"},
    {"Language", "Jazyk"},
    {"Privacy choices", "Volby soukromí"},
    {"Play", "Hrát"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Nejlepší skóre"},
    {"Enjoying Ninefold?", "Baví tě Ninefold?"},
    {"Not really", "Moc ne"},
    {"Love it!", "Moc!"},
    {"Something went wrong", "Něco se pokazilo"},
    {"Try now", "Vyzkoušet"},
    {"Later", "Později"},
    {"Close", "Zavřít"},
    {"Level {0}", "Úroveň {0}"},
    {"Yes", "Ano"},
    {"No", "Ne"},
    {"Try our Sudoku!", "Vyzkoušej naše sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Klidná číselná hádanka od tvůrců Ninefold. Hraj zdarma."},
    {"A quick rating in the store helps us a lot. Thank you!", "Rychlé hodnocení v obchodě nám moc pomůže. Děkujeme!"},
    {"I like it", "Líbí se mi"},
    {"Privacy options", "Možnosti soukromí"},
    {"The privacy options could not be shown. Please try again later.", "Možnosti soukromí se nepodařilo zobrazit. Zkus to prosím později."},
    {"Colour symbols", "Symboly barev"},
    {"Drop the square to fill the row", "Polož čtverec a zaplň řadu"},
    {"Now fill the column", "Teď zaplň sloupec"},
    {"Fill the 3 × 3 square", "Zaplň čtverec 3 × 3"},
};

}  // namespace

// The pack is a function-local static, so it is built on the first call, once even when threads
// call together, and stays until the program ends. GameLocalization relies on that lifetime: its
// table holds views of the strings here, and current_ points at the pack.
const LanguagePack& czech() {
  // Values go to LanguagePack's members by position, so two neighbouring strings could be swapped
  // without a compile error. The first month list stands alone, the second is the genitive for
  // dates: March is "Březen" as a heading, while 5 March 2024 gives "5. března 2024". The dot is
  // in the patterns, so the first-day suffix is empty and day 1 gives "1. ledna". 1234 is written
  // with a no-break space after the 1.
  static const LanguagePack pack{
      "Czech",
      "cs-CZ",
      "Čeština",
      "\u00A0",
      1,
      "{0}\u00A0%",
      {"Leden", "Únor", "Březen", "Duben", "Květen", "Červen", "Červenec", "Srpen", "Září", "Říjen", "Listopad", "Prosinec"},
      {"ledna", "února", "března", "dubna", "května", "června", "července", "srpna", "září", "října", "listopadu", "prosince"},
      "{d}. {M}",
      "{d}. {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // A reference, not a copy: GameLocalization::use tells a change of language by comparing pack
  // addresses.
  return pack;
}

}  // namespace ninefold::lang
