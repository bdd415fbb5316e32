// Romanian (ro-RO): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Carries the Romanian translations and locale data and exposes them as a single pack that is
// built once and then read. The phrases lie in a static array that the pack is given together with
// its length, so the array must outlive the pack, which static storage ensures. The coins row
// begins with a space and the word de, which Romanian puts between a number such as 50 and its
// noun: 50 de monede. The space and the linking word therefore have to stay inside the
// translation.
const Phrase kPhrases[] = {
    {" Coins", " de monede"},
    {"No moves left", "Nu mai ai mutări"},
    {"Keep going: a free bomb clears room on the board.", "Continuă: o bombă gratuită face loc pe tablă."},
    {"Watch a video", "Urmărește un video"},
    {"Level up!", "Nivel nou!"},
    {"Reward", "Recompensă"},
    {"Collect", "Colectează"},
    {"Paused", "Pauză"},
    {"Sound", "Sunet"},
    {"Music", "Muzică"},
    {"Continue", "Continuă"},
    {"Resume", "Continuă"},
    {"Home", "Acasă"},
    {"Leave Ninefold?", "Ieși din Ninefold?"},
    {"Your game is saved. Come back soon!", "Jocul tău e salvat. Revino curând!"},
    {"Come back soon!", "Revino curând!"},
    {"Stay", "Rămân"},
    {"Quit", "Ieși"},
    {"No internet connection", "Fără conexiune la internet"},
    {"Please check your connection and try again.", "Verifică conexiunea și încearcă din nou."},
    {"OK", "OK"},
    {"Score", "Scor"},
    {"New best!", "Record nou!"},
    {"Challenge complete!", "Provocare reușită!"},
    {"Another day, another win.", "Încă o zi, încă o victorie."},
    {"So close!", "Aproape!"},
    {"The board filled up before 96%.", "Tabla s-a umplut înainte de 96\u00A0%."},
    {"New Game", "Joc nou"},
    {"Play Again", "Din nou"},
    {"Daily Challenge", "Provocarea zilei"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Nouă căsuțe pornesc cu contoare. Eliberează linii care trec prin ele ca să le scazi."},
    {"Reach 96% to complete the day.", "Atinge 96\u00A0% ca să termini ziua."},
    {"Let's play", "Hai să jucăm"},
    {"Out of bombs", "Nu mai ai bombe"},
    {"A bomb clears the area around any cell.", "O bombă eliberează zona din jurul oricărei căsuțe."},
    {"Tap a cell to use the bomb", "Atinge o căsuță ca să folosești bomba"},
    {"Combo!", "Combo!"},
    {"Version", "Versiunea"},
    {"Your privacy", "Confidențialitatea ta"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Folosim câteva servicii pentru a afișa reclame și pentru a afla cum este jucat jocul. Citește și acceptă politica noastră de confidențialitate ca să începi să joci."},
    {"Privacy Policy", "Confidențialitate"},
    {"Accept", "Accept"},
    {"Loading", "Se încarcă"},
    {"Settings", "Setări"},
    {"Notifications", "Notificări"},
    {"Rate us", "Evaluează-ne"},
    {"Share", "Distribuie"},
    {"Language", "Limbă"},
    {"Privacy choices", "Opțiuni de confidențialitate"},
    {"Play", "Joacă"},
    {"Hex", "Hex"},
    {"Best", "Record"},
    {"Best Score", "Cel mai bun scor"},
    {"Enjoying Ninefold?", "Îți place Ninefold?"},
    {"Not really", "Nu prea"},
    {"Love it!", "Îmi place mult!"},
    {"Something went wrong", "A apărut o eroare"},
    {"Try now", "Încearcă"},
    {"Later", "Mai târziu"},
    {"Close", "Închide"},
    {"Level {0}", "Nivelul {0}"},
    {"Yes", "Da"},
    {"No", "Nu"},
    {"Try our Sudoku!", "Încearcă Sudoku-ul nostru!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Un puzzle cu numere relaxant, de la creatorii Ninefold. Gratuit."},
    {"A quick rating in the store helps us a lot. Thank you!", "O evaluare rapidă în magazin ne ajută mult. Mulțumim!"},
    {"I like it", "Îmi place"},
    {"Privacy options", "Opțiuni de confidențialitate"},
    {"The privacy options could not be shown. Please try again later.", "Opțiunile de confidențialitate nu au putut fi afișate. Încearcă din nou mai târziu."},
    {"Colour symbols", "Simboluri de culoare"},
    {"Drop the square to fill the row", "Pune pătratul ca să umpli rândul"},
    {"Now fill the column", "Acum umple coloana"},
    {"Fill the 3 × 3 square", "Umple pătratul 3 × 3"},
};

}  // namespace

// Entry point for the Romanian data. The construction runs under the guard that C++ places around
// local statics, so callers on several threads need no lock of their own.
const LanguagePack& romanian() {
  // The percent pattern puts a no-break space between number and sign, so 96 can't end a line with
  // its sign pushed to the next one. It is written as an escape because in an editor it would look
  // like an ordinary space. The table's texts about 96% use the same escape and should change
  // along with the pattern. For dates, 1, decembrie and 2024 give 1 decembrie 2024, with the month
  // in lower case as Romanian writes it.
  static const LanguagePack pack{
      "Romanian",
      "ro-RO",
      "Română",
      ".",
      1,
      "{0}\u00A0%",
      {"Ianuarie", "Februarie", "Martie", "Aprilie", "Mai", "Iunie", "Iulie", "August", "Septembrie", "Octombrie", "Noiembrie", "Decembrie"},
      {"ianuarie", "februarie", "martie", "aprilie", "mai", "iunie", "iulie", "august", "septembrie", "octombrie", "noiembrie", "decembrie"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The object is const and lasts until program exit, so the reference can be held across screens
  // without going stale.
  return pack;
}

}  // namespace ninefold::lang
