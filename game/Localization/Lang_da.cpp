// Danish (da-DK): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " mønter"},
    {"No moves left", "Ingen flere træk"},
    {"Keep going: a free bomb clears room on the board.", "Spil videre: En gratis bombe giver plads på brættet."},
    {"Watch a video", "Se en video"},
    {"Level up!", "Nyt niveau!"},
    {"Reward", "Belønning"},
    {"Collect", "Hent"},
    {"Paused", "Pause"},
    {"Sound", "Lyd"},
    {"Music", "Musik"},
    {"Continue", "Fortsæt"},
    {"Resume", "Fortsæt"},
    {"Home", "Hjem"},
    {"Leave Ninefold?", "Vil du forlade Ninefold?"},
    {"Your game is saved. Come back soon!", "Dit spil er gemt. Kom snart igen!"},
    {"Come back soon!", "Kom snart igen!"},
    {"Stay", "Bliv"},
    {"Quit", "Afslut"},
    {"No internet connection", "Ingen internetforbindelse"},
    {"Please check your connection and try again.", "Tjek din forbindelse, og prøv igen."},
    {"OK", "OK"},
    {"Score", "Point"},
    {"New best!", "Ny rekord!"},
    {"Challenge complete!", "Udfordring klaret!"},
    {"Another day, another win.", "En ny dag, en ny sejr."},
    {"So close!", "Tæt på!"},
    {"The board filled up before 96%.", "Brættet blev fyldt før 96\u00A0%."},
    {"New Game", "Nyt spil"},
    {"Play Again", "Spil igen"},
    {"Daily Challenge", "Dagens udfordring"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Ni felter starter med tællere. Ryd linjer gennem dem for at tælle dem ned."},
    {"Reach 96% to complete the day.", "Nå 96\u00A0% for at klare dagen."},
    {"Let's play", "Lad os spille"},
    {"Out of bombs", "Ikke flere bomber"},
    {"A bomb clears the area around any cell.", "En bombe rydder området omkring et valgfrit felt."},
    {"Tap a cell to use the bomb", "Tryk på et felt for at bruge bomben"},
    {"Combo!", "Kombo!"},
    {"Version", "Version"},
    {"Your privacy", "Dit privatliv"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Vi bruger nogle få tjenester til at vise reklamer og lære, hvordan spillet bliver spillet. Læs og accepter vores privatlivspolitik for at begynde at spille."},
    {"Privacy Policy", "Privatlivspolitik"},
    {"Accept", "Accepter"},
    {"Loading", "Indlæser"},
    {"Settings", "Indstillinger"},
    {"Notifications", "Notifikationer"},
    {"Rate us", "Bedøm os"},
    {"Share", "Del"},
    {"Language", "Sprog"},
    {"Privacy choices", "Privatlivsvalg"},
    {"Play", "Spil"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Bedste score"},
    {"Enjoying Ninefold?", "Kan du lide Ninefold?"},
    {"Not really", "Ikke rigtig"},
    {"Love it!", "Ja, meget!"},
    {"Something went wrong", "Noget gik galt"},
    {"Try now", "Prøv nu"},
    {"Later", "Senere"},
    {"Close", "Luk"},
    {"Level {0}", "Niveau {0}"},
    {"Yes", "Ja"},
    {"No", "Nej"},
    {"Try our Sudoku!", "Prøv vores sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Et roligt talpuslespil fra skaberne af Ninefold. Gratis at spille."},
    {"A quick rating in the store helps us a lot. Thank you!", "En hurtig bedømmelse i butikken hjælper os meget. Tak!"},
    {"I like it", "Kan lide det"},
    {"Privacy options", "Privatlivsindstillinger"},
    {"The privacy options could not be shown. Please try again later.", "Privatlivsindstillingerne kunne ikke vises. Prøv igen senere."},
    {"Colour symbols", "Farvesymboler"},
    {"Drop the square to fill the row", "Slip firkanten for at fylde rækken"},
    {"Now fill the column", "Fyld nu kolonnen"},
    {"Fill the 3 × 3 square", "Fyld 3 × 3-feltet"},
};

}  // namespace

// Hands out the one Danish pack. The phrase table is local to this file, since the other language
// files use the name kPhrases too, so code elsewhere reaches the phrases through this result. The
// pack refers to that table, which has static storage and lasts as long as the pack does.
const LanguagePack& danish() {
  // "Danish" is more than a label: setLanguage compares it exactly and stores it as the player's
  // choice, so with another spelling here a stored "Danish" would no longer match. The month lists
  // differ only in their capital letter: "Marts" is the heading, "5. marts 2024" the date. With
  // "." and a minimum of 1, 1234 becomes "1.234", and 44 percent is written as "44", a no-break
  // space and "%".
  static const LanguagePack pack{
      "Danish",
      "da-DK",
      "Dansk",
      ".",
      1,
      "{0}\u00A0%",
      {"Januar", "Februar", "Marts", "April", "Maj", "Juni", "Juli", "August", "September", "Oktober", "November", "December"},
      {"januar", "februar", "marts", "april", "maj", "juni", "juli", "august", "september", "oktober", "november", "december"},
      "{d}. {M}",
      "{d}. {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Later calls skip the initializer and return the same object, so a caller may keep its address.
  return pack;
}

}  // namespace ninefold::lang
