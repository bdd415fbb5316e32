// Polish (pl-PL): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Pairs the game's English texts with Polish ones and joins them to the Polish month names and
// patterns in one immutable pack. polish() is the way in; it builds the pack from the table on
// first use and the table itself never changes. A placeholder in a key has to appear in its
// translation as well: Level {0} becomes Poziom {0}, which reads Poziom 7 once 7 is put in. If the
// braces were lost or altered, the number would have no place to go.
const Phrase kPhrases[] = {
    {" Coins", " monet"},
    {"No moves left", "Brak ruchów"},
    {"Keep going: a free bomb clears room on the board.", "Graj dalej: darmowa bomba zrobi miejsce na planszy."},
    {"Watch a video", "Obejrzyj wideo"},
    {"Level up!", "Nowy poziom!"},
    {"Reward", "Nagroda"},
    {"Collect", "Odbierz"},
    {"Paused", "Pauza"},
    {"Sound", "Dźwięk"},
    {"Music", "Muzyka"},
    {"Continue", "Kontynuuj"},
    {"Resume", "Wznów"},
    {"Home", "Menu"},
    {"Leave Ninefold?", "Wyjść z Ninefold?"},
    {"Your game is saved. Come back soon!", "Gra została zapisana. Wracaj szybko!"},
    {"Come back soon!", "Wracaj szybko!"},
    {"Stay", "Zostań"},
    {"Quit", "Wyjdź"},
    {"No internet connection", "Brak połączenia z internetem"},
    {"Please check your connection and try again.", "Sprawdź połączenie i spróbuj ponownie."},
    {"OK", "OK"},
    {"Score", "Wynik"},
    {"New best!", "Nowy rekord!"},
    {"Challenge complete!", "Wyzwanie ukończone!"},
    {"Another day, another win.", "Kolejny dzień, kolejna wygrana."},
    {"So close!", "Tak blisko!"},
    {"The board filled up before 96%.", "Plansza zapełniła się przed 96%."},
    {"New Game", "Nowa gra"},
    {"Play Again", "Jeszcze raz"},
    {"Daily Challenge", "Wyzwanie dnia"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Dziewięć pól ma na starcie liczniki. Czyść linie przechodzące przez te pola, aby je zmniejszać."},
    {"Reach 96% to complete the day.", "Osiągnij 96%, aby ukończyć dzień."},
    {"Let's play", "Zaczynajmy"},
    {"Out of bombs", "Brak bomb"},
    {"A bomb clears the area around any cell.", "Bomba czyści obszar wokół dowolnego pola."},
    {"Tap a cell to use the bomb", "Dotknij pola, aby użyć bomby"},
    {"Combo!", "Kombo!"},
    {"Version", "Wersja"},
    {"Your privacy", "Twoja prywatność"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Korzystamy z kilku usług, aby wyświetlać reklamy i sprawdzać, jak przebiega gra. Przeczytaj i zaakceptuj naszą politykę prywatności, aby zacząć grać."},
    {"Privacy Policy", "Polityka prywatności"},
    {"Accept", "Akceptuję"},
    {"Loading", "Wczytywanie"},
    {"Settings", "Ustawienia"},
    {"Notifications", "Powiadomienia"},
    {"Rate us", "Oceń nas"},
    {"Share", "Udostępnij"},
    {"Language", "Język"},
    {"Privacy choices", "Ustawienia prywatności"},
    {"Play", "Graj"},
    {"Hex", "Hex"},
    {"Best", "Rekord"},
    {"Best Score", "Najlepszy wynik"},
    {"Enjoying Ninefold?", "Podoba ci się Ninefold?"},
    {"Not really", "Nie bardzo"},
    {"Love it!", "Uwielbiam!"},
    {"Something went wrong", "Coś poszło nie tak"},
    {"Try now", "Wypróbuj"},
    {"Later", "Później"},
    {"Close", "Zamknij"},
    {"Level {0}", "Poziom {0}"},
    {"Yes", "Tak"},
    {"No", "Nie"},
    {"Try our Sudoku!", "Wypróbuj nasze sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Relaksująca łamigłówka liczbowa od twórców Ninefold. Za darmo."},
    {"A quick rating in the store helps us a lot. Thank you!", "Szybka ocena w sklepie bardzo nam pomoże. Dziękujemy!"},
    {"I like it", "Lubię to"},
    {"Privacy options", "Opcje prywatności"},
    {"The privacy options could not be shown. Please try again later.", "Nie udało się wyświetlić opcji prywatności. Spróbuj ponownie później."},
    {"Colour symbols", "Symbole kolorów"},
    {"Drop the square to fill the row", "Upuść kwadrat, aby wypełnić rząd"},
    {"Now fill the column", "Teraz wypełnij kolumnę"},
    {"Fill the 3 × 3 square", "Wypełnij kwadrat 3 × 3"},
};

}  // namespace

// Returns one shared pack for the whole program. Because it is made inside the function and not at
// namespace scope, it is ready even when the first caller runs during the start-up of another
// source file.
const LanguagePack& polish() {
  // Polish needs two really different month lists, not just two spellings. A month standing alone
  // is in the nominative, as Maj, while a month after a day number takes the genitive, so 3, maja
  // and 2024 give 3 maja 2024. Putting Maj in that pattern would be wrong grammar. The integer
  // before the percent pattern is 2 here, while the neighbouring packs have 1, so a block copied
  // from one of them would silently change it.
  static const LanguagePack pack{
      "Polish",
      "pl-PL",
      "Polski",
      "\u00A0",
      2,
      "{0}%",
      {"Styczeń", "Luty", "Marzec", "Kwiecień", "Maj", "Czerwiec", "Lipiec", "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"},
      {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia", "września", "października", "listopada", "grudnia"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The reference names the static itself, so asking again costs little more than a check that
  // construction is done.
  return pack;
}

}  // namespace ninefold::lang
