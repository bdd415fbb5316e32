// Finnish (fi-FI): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Holds the Finnish texts as key and translation pairs and publishes them, together with Finnish
// number and date rules, through one accessor. The pack refers to the table by pointer and length,
// so both live for the whole run. Continue and Resume both map to "Jatka", so translations are not
// unique even though the keys are. The game's name is inflected inside the sentences
// ("Ninefoldista", "Ninefoldin"), so changing the name means rewriting those endings, not just
// replacing a word.
const Phrase kPhrases[] = {
    {" Coins", " kolikkoa"},
    {"No moves left", "Siirrot loppuivat"},
    {"Keep going: a free bomb clears room on the board.", "Jatka peliä: ilmainen pommi raivaa tilaa laudalle."},
    {"Watch a video", "Katso video"},
    {"Level up!", "Taso nousi!"},
    {"Reward", "Palkinto"},
    {"Collect", "Lunasta"},
    {"Paused", "Tauko"},
    {"Sound", "Äänet"},
    {"Music", "Musiikki"},
    {"Continue", "Jatka"},
    {"Resume", "Jatka"},
    {"Home", "Valikkoon"},
    {"Leave Ninefold?", "Lopetetaanko Ninefold?"},
    {"Your game is saved. Come back soon!", "Pelisi on tallennettu. Tule pian takaisin!"},
    {"Come back soon!", "Tule pian takaisin!"},
    {"Stay", "Jää"},
    {"Quit", "Lopeta"},
    {"No internet connection", "Ei internetyhteyttä"},
    {"Please check your connection and try again.", "Tarkista yhteys ja yritä uudelleen."},
    {"OK", "OK"},
    {"Score", "Pisteet"},
    {"New best!", "Uusi ennätys!"},
    {"Challenge complete!", "Haaste suoritettu!"},
    {"Another day, another win.", "Uusi päivä, uusi voitto."},
    {"So close!", "Niin lähellä!"},
    {"The board filled up before 96%.", "Lauta täyttyi ennen 96 prosenttia."},
    {"New Game", "Uusi peli"},
    {"Play Again", "Pelaa taas"},
    {"Daily Challenge", "Päivän haaste"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Yhdeksässä ruudussa on laskuri. Tyhjennä rivejä niiden läpi, niin laskurit pienenevät."},
    {"Reach 96% to complete the day.", "Saavuta 96\u00A0%, niin päivä on suoritettu."},
    {"Let's play", "Pelataan"},
    {"Out of bombs", "Pommit loppuivat"},
    {"A bomb clears the area around any cell.", "Pommi tyhjentää alueen minkä tahansa ruudun ympäriltä."},
    {"Tap a cell to use the bomb", "Käytä pommi napauttamalla ruutua"},
    {"Combo!", "Kombo!"},
    {"Version", "Versio"},
    {"Your privacy", "Yksityisyytesi"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Käytämme muutamia palveluita mainosten näyttämiseen ja sen selvittämiseen, miten peliä pelataan. Lue tietosuojakäytäntömme ja hyväksy se, niin voit aloittaa pelaamisen."},
    {"Privacy Policy", "Tietosuojakäytäntö"},
    {"Accept", "Hyväksy"},
    {"Loading", "Ladataan"},
    {"Settings", "Asetukset"},
    {"Notifications", "Ilmoitukset"},
    {"Rate us", "Arvioi meidät"},
    {"Share", "Jaa"},
    {"Language", "Kieli"},
    {"Privacy choices", "Tietosuojavalinnat"},
    {"Play", "Pelaa"},
    {"Hex", "Hex"},
    {"Best", "Ennätys"},
    {"Best Score", "Paras tulos"},
    {"Enjoying Ninefold?", "Pidätkö Ninefoldista?"},
    {"Not really", "En oikeastaan"},
    {"Love it!", "Tykkään!"},
    {"Something went wrong", "Jokin meni vikaan"},
    {"Try now", "Kokeile nyt"},
    {"Later", "Myöhemmin"},
    {"Close", "Sulje"},
    {"Level {0}", "Taso {0}"},
    {"Yes", "Kyllä"},
    {"No", "Ei"},
    {"Try our Sudoku!", "Kokeile sudokuamme!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Rauhallinen numeropulma Ninefoldin tekijöiltä. Pelaa ilmaiseksi."},
    {"A quick rating in the store helps us a lot. Thank you!", "Nopea arvio kaupassa auttaa meitä paljon. Kiitos!"},
    {"I like it", "Tykkään"},
    {"Privacy options", "Tietosuoja-asetukset"},
    {"The privacy options could not be shown. Please try again later.", "Tietosuoja-asetuksia ei voitu näyttää. Yritä myöhemmin uudelleen."},
    {"Colour symbols", "Värisymbolit"},
    {"Drop the square to fill the row", "Pudota neliö ja täytä rivi"},
    {"Now fill the column", "Täytä nyt sarake"},
    {"Fill the 3 × 3 square", "Täytä 3 × 3 -neliö"},
};

}  // namespace

// The pack is a function-local static: the first call constructs it, and C++ guarantees this
// happens once even if several threads arrive together. Later calls only return the reference, so
// calling it repeatedly costs almost nothing and needs no setup beforehand.
const LanguagePack& finnish() {
  // The two month lists differ in grammar, not only in capitals: "Maaliskuu" stands alone, while
  // "maaliskuuta" is the form that follows a day number. Day 5 of March through "{d}. {M}"
  // therefore reads "5. maaliskuuta"; with the lists exchanged the dates would be ungrammatical,
  // yet the code would still compile. Digit groups are split by a no-break space, so a number such
  // as 12 345 cannot wrap in the middle, and the percent pattern protects its sign in the same
  // way.
  static const LanguagePack pack{
      "Finnish",
      "fi-FI",
      "Suomi",
      "\u00A0",
      1,
      "{0}\u00A0%",
      {"Tammikuu", "Helmikuu", "Maaliskuu", "Huhtikuu", "Toukokuu", "Kesäkuu", "Heinäkuu", "Elokuu", "Syyskuu", "Lokakuu", "Marraskuu", "Joulukuu"},
      {"tammikuuta", "helmikuuta", "maaliskuuta", "huhtikuuta", "toukokuuta", "kesäkuuta", "heinäkuuta", "elokuuta", "syyskuuta", "lokakuuta", "marraskuuta", "joulukuuta"},
      "{d}. {M}",
      "{d}. {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // Every call yields the same address, so callers can hold on to the reference without copying
  // the pack.
  return pack;
}

}  // namespace ninefold::lang
