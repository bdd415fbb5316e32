// Swedish (sv-SE): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Contains the Swedish side of the game's texts and the Swedish patterns for percentages and
// dates, delivered as one constant pack. The rows are written once here, and swedish() passes the
// array and its length on, so adding a text means adding a row and nothing else in this source.
// The key for the 3 × 3 square contains the multiplication sign, not the letter x, and a key typed
// with x would be a different text. Whole sentences are translated as units, which leaves word
// order free to differ from the English.
const Phrase kPhrases[] = {
    {" Coins", " mynt"},
    {"No moves left", "Inga fler drag"},
    {"Keep going: a free bomb clears room on the board.", "Fortsätt: en gratis bomb gör plats på brädet."},
    {"Watch a video", "Se en video"},
    {"Level up!", "Ny nivå!"},
    {"Reward", "Belöning"},
    {"Collect", "Hämta"},
    {"Paused", "Pausat"},
    {"Sound", "Ljud"},
    {"Music", "Musik"},
    {"Continue", "Fortsätt"},
    {"Resume", "Fortsätt"},
    {"Home", "Hem"},
    {"Leave Ninefold?", "Lämna Ninefold?"},
    {"Your game is saved. Come back soon!", "Ditt spel är sparat. Kom snart tillbaka!"},
    {"Come back soon!", "Kom snart tillbaka!"},
    {"Stay", "Stanna"},
    {"Quit", "Avsluta"},
    {"No internet connection", "Ingen internetanslutning"},
    {"Please check your connection and try again.", "Kontrollera anslutningen och försök igen."},
    {"OK", "OK"},
    {"Score", "Poäng"},
    {"New best!", "Nytt rekord!"},
    {"Challenge complete!", "Utmaningen klarad!"},
    {"Another day, another win.", "Ny dag, ny seger."},
    {"So close!", "Så nära!"},
    {"The board filled up before 96%.", "Brädet blev fullt före 96\u00A0%."},
    {"New Game", "Nytt spel"},
    {"Play Again", "Spela igen"},
    {"Daily Challenge", "Dagens utmaning"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Nio rutor börjar med räknare. Rensa rader genom dem för att räkna ned dem."},
    {"Reach 96% to complete the day.", "Nå 96\u00A0% för att klara dagen."},
    {"Let's play", "Nu kör vi"},
    {"Out of bombs", "Slut på bomber"},
    {"A bomb clears the area around any cell.", "En bomb rensar området runt valfri ruta."},
    {"Tap a cell to use the bomb", "Tryck på en ruta för att använda bomben"},
    {"Combo!", "Kombo!"},
    {"Version", "Version"},
    {"Your privacy", "Din integritet"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Vi använder några tjänster för att visa annonser och förstå hur spelet spelas. Läs och godkänn vår integritetspolicy för att börja spela."},
    {"Privacy Policy", "Integritetspolicy"},
    {"Accept", "Godkänn"},
    {"Loading", "Laddar"},
    {"Settings", "Inställningar"},
    {"Notifications", "Aviseringar"},
    {"Rate us", "Betygsätt oss"},
    {"Share", "Dela"},
    {"Language", "Språk"},
    {"Privacy choices", "Integritetsval"},
    {"Play", "Spela"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Bästa poäng"},
    {"Enjoying Ninefold?", "Gillar du Ninefold?"},
    {"Not really", "Inte direkt"},
    {"Love it!", "Älskar det!"},
    {"Something went wrong", "Något gick fel"},
    {"Try now", "Testa nu"},
    {"Later", "Senare"},
    {"Close", "Stäng"},
    {"Level {0}", "Nivå {0}"},
    {"Yes", "Ja"},
    {"No", "Nej"},
    {"Try our Sudoku!", "Testa vårt sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ett lugnt sifferpussel från skaparna av Ninefold. Gratis att spela."},
    {"A quick rating in the store helps us a lot. Thank you!", "Ett snabbt betyg i butiken hjälper oss mycket. Tack!"},
    {"I like it", "Gillar det"},
    {"Privacy options", "Integritetsinställningar"},
    {"The privacy options could not be shown. Please try again later.", "Integritetsinställningarna kunde inte visas. Försök igen senare."},
    {"Colour symbols", "Färgsymboler"},
    {"Drop the square to fill the row", "Släpp rutan för att fylla raden"},
    {"Now fill the column", "Fyll nu kolumnen"},
    {"Fill the 3 × 3 square", "Fyll 3 × 3-rutan"},
};

}  // namespace

// The single access point to the Swedish data, since the table can't be named from other source
// files. It can be called at any time and any number of times, with the same result.
const LanguagePack& swedish() {
  // The initialiser has no member names, so a value added or removed in the middle shifts the ones
  // after it. Values of the same kind lie side by side, such as the two month lists and the two
  // date patterns, and deserve care when edited. Filled in, the patterns give 6 juni and 6 juni
  // 2024, and 96 gives 96 % with a no-break space. std::size works because kPhrases is a real
  // array; it would not compile for a pointer.
  static const LanguagePack pack{
      "Swedish",
      "sv-SE",
      "Svenska",
      "\u00A0",
      1,
      "{0}\u00A0%",
      {"Januari", "Februari", "Mars", "April", "Maj", "Juni", "Juli", "Augusti", "September", "Oktober", "November", "December"},
      {"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september", "oktober", "november", "december"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The pack is never rebuilt or replaced, so references handed out earlier keep showing the same
  // contents.
  return pack;
}

}  // namespace ninefold::lang
