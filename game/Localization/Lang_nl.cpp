// Dutch (nl-NL): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Supplies the Dutch wording for the game's English texts and the patterns that go with it,
// bundled into a single read-only pack. Data flows one way: the rows are fixed here, dutch() ties
// them to the locale values, and callers read the result. Rows with equal sides, such as Score,
// Hex and Later, are translations that happen to match the English. The leading space in the coins
// row is part of both key and value, so text joined straight after a number reads 50 munten.
const Phrase kPhrases[] = {
    {" Coins", " munten"},
    {"No moves left", "Geen zetten meer"},
    {"Keep going: a free bomb clears room on the board.", "Speel verder: een gratis bom maakt ruimte op het bord."},
    {"Watch a video", "Bekijk een video"},
    {"Level up!", "Nieuw level!"},
    {"Reward", "Beloning"},
    {"Collect", "Ophalen"},
    {"Paused", "Gepauzeerd"},
    {"Sound", "Geluid"},
    {"Music", "Muziek"},
    {"Continue", "Doorgaan"},
    {"Resume", "Hervatten"},
    {"Home", "Menu"},
    {"Leave Ninefold?", "Ninefold verlaten?"},
    {"Your game is saved. Come back soon!", "Je spel is opgeslagen. Tot snel!"},
    {"Come back soon!", "Tot snel!"},
    {"Stay", "Blijven"},
    {"Quit", "Stoppen"},
    {"No internet connection", "Geen internetverbinding"},
    {"Please check your connection and try again.", "Controleer je verbinding en probeer het opnieuw."},
    {"OK", "OK"},
    {"Score", "Score"},
    {"New best!", "Nieuw record!"},
    {"Challenge complete!", "Uitdaging voltooid!"},
    {"Another day, another win.", "Weer een dag, weer een overwinning."},
    {"So close!", "Bijna!"},
    {"The board filled up before 96%.", "Het bord was vol vóór 96%."},
    {"New Game", "Nieuw spel"},
    {"Play Again", "Opnieuw"},
    {"Daily Challenge", "Dagelijkse uitdaging"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Negen vakjes beginnen met een teller. Wis lijnen door die vakjes om de tellers te verlagen."},
    {"Reach 96% to complete the day.", "Haal 96% om de dag te voltooien."},
    {"Let's play", "Spelen maar"},
    {"Out of bombs", "Geen bommen meer"},
    {"A bomb clears the area around any cell.", "Een bom wist het gebied rond elk vakje."},
    {"Tap a cell to use the bomb", "Tik op een vakje om de bom te gebruiken"},
    {"Combo!", "Combo!"},
    {"Version", "Versie"},
    {"Your privacy", "Je privacy"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "We gebruiken een paar diensten om advertenties te tonen en te zien hoe het spel wordt gespeeld. Lees en accepteer ons privacybeleid om te beginnen met spelen."},
    {"Privacy Policy", "Privacybeleid"},
    {"Accept", "Accepteren"},
    {"Loading", "Laden"},
    {"Settings", "Instellingen"},
    {"Notifications", "Meldingen"},
    {"Rate us", "Beoordeel ons"},
    {"Share", "Delen"},
    {"Language", "Taal"},
    {"Privacy choices", "Privacykeuzes"},
    {"Play", "Spelen"},
    {"Hex", "Hex"},
    {"Best", "Record"},
    {"Best Score", "Beste score"},
    {"Enjoying Ninefold?", "Vind je Ninefold leuk?"},
    {"Not really", "Niet echt"},
    {"Love it!", "Geweldig!"},
    {"Something went wrong", "Er ging iets mis"},
    {"Try now", "Nu proberen"},
    {"Later", "Later"},
    {"Close", "Sluiten"},
    {"Level {0}", "Level {0}"},
    {"Yes", "Ja"},
    {"No", "Nee"},
    {"Try our Sudoku!", "Probeer onze sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Een rustige cijferpuzzel van de makers van Ninefold. Gratis te spelen."},
    {"A quick rating in the store helps us a lot. Thank you!", "Een snelle beoordeling in de winkel helpt ons enorm. Bedankt!"},
    {"I like it", "Vind ik leuk"},
    {"Privacy options", "Privacyopties"},
    {"The privacy options could not be shown. Please try again later.", "De privacyopties konden niet worden getoond. Probeer het later opnieuw."},
    {"Colour symbols", "Kleursymbolen"},
    {"Drop the square to fill the row", "Zet het blokje neer om de rij te vullen"},
    {"Now fill the column", "Vul nu de kolom"},
    {"Fill the 3 × 3 square", "Vul het 3 × 3-vak"},
};

}  // namespace

// Gives access to the Dutch pack without any set-up call, since the first use constructs it. The
// table above sits in an unnamed namespace, which lets the other language sources use the name
// kPhrases too without a clash at link time.
const LanguagePack& dutch() {
  // Here the percent sign follows the number directly, so 96 gives 96%, matching the texts that
  // spell out 96% themselves. The date patterns have no dot after the day: 5, mei and 2024 give 5
  // mei 2024. Both month lists run from January to December and differ just in the capital letter,
  // as Dutch writes months in lower case inside a sentence. They must keep their order, because
  // nothing in their form would reveal a swap.
  static const LanguagePack pack{
      "Dutch",
      "nl-NL",
      "Nederlands",
      ".",
      1,
      "{0}%",
      {"Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli", "Augustus", "September", "Oktober", "November", "December"},
      {"januari", "februari", "maart", "april", "mei", "juni", "juli", "augustus", "september", "oktober", "november", "december"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Callers receive a const reference to the shared object, so they can keep it for the run of the
  // program but can't alter it for others.
  return pack;
}

}  // namespace ninefold::lang
