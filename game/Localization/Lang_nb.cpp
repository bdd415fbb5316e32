// Norwegian (nb-NO): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Holds the Norwegian texts as pairs of English key and translation, and hands them out together
// with the locale's formatting data as one constant pack. The table is private to this source
// file, so it reaches the rest of the program through the pack that norwegian() builds. The
// English side is the identity of a row and must stay byte for byte the same, including leading
// spaces and punctuation. The Norwegian side need not be unique: Continue and Resume both give
// Fortsett, so a translation can't be turned back into its key.
const Phrase kPhrases[] = {
    {" Coins", " mynter"},
    {"No moves left", "Ingen flere trekk"},
    {"Keep going: a free bomb clears room on the board.", "Fortsett: En gratis bombe gir plass på brettet."},
    {"Watch a video", "Se en video"},
    {"Level up!", "Nytt nivå!"},
    {"Reward", "Belønning"},
    {"Collect", "Hent"},
    {"Paused", "Pause"},
    {"Sound", "Lyd"},
    {"Music", "Musikk"},
    {"Continue", "Fortsett"},
    {"Resume", "Fortsett"},
    {"Home", "Hjem"},
    {"Leave Ninefold?", "Avslutte Ninefold?"},
    {"Your game is saved. Come back soon!", "Spillet ditt er lagret. Kom snart tilbake!"},
    {"Come back soon!", "Kom snart tilbake!"},
    {"Stay", "Bli"},
    {"Quit", "Avslutt"},
    {"No internet connection", "Ingen internettilkobling"},
    {"Please check your connection and try again.", "Sjekk tilkoblingen og prøv igjen."},
    {"OK", "OK"},
    {"Score", "Poeng"},
    {"New best!", "Ny rekord!"},
    {"Challenge complete!", "Utfordring fullført!"},
    {"Another day, another win.", "Ny dag, ny seier."},
    {"So close!", "Så nære!"},
    {"The board filled up before 96%.", "Brettet ble fullt før 96\u00A0%."},
    {"New Game", "Nytt spill"},
    {"Play Again", "Spill igjen"},
    {"Daily Challenge", "Dagens utfordring"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Ni ruter starter med tellere. Fjern linjer gjennom dem for å telle dem ned."},
    {"Reach 96% to complete the day.", "Nå 96\u00A0% for å fullføre dagen."},
    {"Let's play", "Sett i gang"},
    {"Out of bombs", "Tom for bomber"},
    {"A bomb clears the area around any cell.", "En bombe rydder området rundt en valgfri rute."},
    {"Tap a cell to use the bomb", "Trykk på en rute for å bruke bomben"},
    {"Combo!", "Kombo!"},
    {"Version", "Versjon"},
    {"Your privacy", "Ditt personvern"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Vi bruker noen få tjenester til å vise annonser og lære hvordan spillet blir spilt. Les og godta personvernerklæringen vår for å begynne å spille."},
    {"Privacy Policy", "Personvernerklæring"},
    {"Accept", "Godta"},
    {"Loading", "Laster inn"},
    {"Settings", "Innstillinger"},
    {"Notifications", "Varsler"},
    {"Rate us", "Vurder oss"},
    {"Share", "Del"},
    {"Language", "Språk"},
    {"Privacy choices", "Personvernvalg"},
    {"Play", "Spill"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Beste poengsum"},
    {"Enjoying Ninefold?", "Liker du Ninefold?"},
    {"Not really", "Ikke egentlig"},
    {"Love it!", "Elsker det!"},
    {"Something went wrong", "Noe gikk galt"},
    {"Try now", "Prøv nå"},
    {"Later", "Senere"},
    {"Close", "Lukk"},
    {"Level {0}", "Nivå {0}"},
    {"Yes", "Ja"},
    {"No", "Nei"},
    {"Try our Sudoku!", "Prøv sudokuen vår!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Et rolig tallpuslespill fra skaperne av Ninefold. Gratis å spille."},
    {"A quick rating in the store helps us a lot. Thank you!", "En rask vurdering i butikken hjelper oss mye. Takk!"},
    {"I like it", "Jeg liker det"},
    {"Privacy options", "Personverninnstillinger"},
    {"The privacy options could not be shown. Please try again later.", "Personverninnstillingene kunne ikke vises. Prøv igjen senere."},
    {"Colour symbols", "Fargesymboler"},
    {"Drop the square to fill the row", "Slipp ruten for å fylle raden"},
    {"Now fill the column", "Fyll nå kolonnen"},
    {"Fill the 3 × 3 square", "Fyll 3 × 3-ruten"},
};

}  // namespace

// The pack is a function-local static, so it is built during the first call and later calls get
// the same object. C++ guarantees that this first construction happens once even if several
// threads arrive together.
const LanguagePack& norwegian() {
  // The values are matched to the members of LanguagePack by position, so their order must follow
  // that type. The percent pattern has a no-break space before the sign: 96 gives 96 % in one
  // unbroken piece, the same form that is typed by hand in the two texts about 96%. Changing one
  // means changing the other. The dot after {d} belongs to the Norwegian day number, so 17, mai
  // and 2024 give 17. mai 2024.
  static const LanguagePack pack{
      "Norwegian",
      "nb-NO",
      "Norsk",
      "\u00A0",
      1,
      "{0}\u00A0%",
      {"Januar", "Februar", "Mars", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Desember"},
      {"januar", "februar", "mars", "april", "mai", "juni", "juli", "august", "september", "oktober", "november", "desember"},
      "{d}. {M}",
      "{d}. {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Returning the static by reference is valid because it lives until the program shuts down, as
  // does the table it was built from.
  return pack;
}

}  // namespace ninefold::lang
