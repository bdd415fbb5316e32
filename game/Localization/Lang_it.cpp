// Italian (it-IT): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Gathers what the game needs to appear in Italian: translated texts in a table local to this
// source file, and a pack that combines them with Italian formatting. The leading space in "
// Coins" and " monete" is part of the text; trimming it from the key would stop an exact match,
// and trimming it from the translation would lose the gap before the word. Translations with an
// elision use the curly apostrophe, as in "l’area". The player is addressed informally throughout
// ("Controlla", "Riprova"), a tone that new rows should keep.
const Phrase kPhrases[] = {
    {" Coins", " monete"},
    {"No moves left", "Nessuna mossa disponibile"},
    {"Keep going: a free bomb clears room on the board.", "Continua: una bomba gratis libera spazio sul tabellone."},
    {"Watch a video", "Guarda un video"},
    {"Level up!", "Nuovo livello!"},
    {"Reward", "Ricompensa"},
    {"Collect", "Riscuoti"},
    {"Paused", "In pausa"},
    {"Sound", "Suoni"},
    {"Music", "Musica"},
    {"Continue", "Continua"},
    {"Resume", "Riprendi"},
    {"Home", "Menu"},
    {"Leave Ninefold?", "Vuoi uscire da Ninefold?"},
    {"Your game is saved. Come back soon!", "La partita è salvata. Torna presto!"},
    {"Come back soon!", "Torna presto!"},
    {"Stay", "Resta"},
    {"Quit", "Esci"},
    {"No internet connection", "Nessuna connessione a Internet"},
    {"Please check your connection and try again.", "Controlla la connessione e riprova."},
    {"OK", "OK"},
    {"Score", "Punteggio"},
    {"New best!", "Nuovo record!"},
    {"Challenge complete!", "Sfida completata!"},
    {"Another day, another win.", "Un altro giorno, un’altra vittoria."},
    {"So close!", "Quasi!"},
    {"The board filled up before 96%.", "Il tabellone si è riempito prima del 96%."},
    {"New Game", "Nuova partita"},
    {"Play Again", "Rigioca"},
    {"Daily Challenge", "Sfida giornaliera"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Nove caselle partono con un contatore. Elimina le linee che le attraversano per farlo scendere."},
    {"Reach 96% to complete the day.", "Raggiungi il 96% per completare la giornata."},
    {"Let's play", "Giochiamo"},
    {"Out of bombs", "Bombe esaurite"},
    {"A bomb clears the area around any cell.", "Una bomba libera l’area intorno a qualsiasi casella."},
    {"Tap a cell to use the bomb", "Tocca una casella per usare la bomba"},
    {"Combo!", "Combo!"},
    {"Version", "Versione"},
    {"Your privacy", "La tua privacy"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Usiamo alcuni servizi per mostrare annunci e capire come si gioca. Leggi e accetta la nostra informativa sulla privacy per iniziare a giocare."},
    {"Privacy Policy", "Informativa privacy"},
    {"Accept", "Accetta"},
    {"Loading", "Caricamento"},
    {"Settings", "Impostazioni"},
    {"Notifications", "Notifiche"},
    {"Rate us", "Valutaci"},
    {"Share", "Condividi"},
    {"Language", "Lingua"},
    {"Privacy choices", "Scelte sulla privacy"},
    {"Play", "Gioca"},
    {"Hex", "Hex"},
    {"Best", "Record"},
    {"Best Score", "Miglior punteggio"},
    {"Enjoying Ninefold?", "Ti piace Ninefold?"},
    {"Not really", "Non molto"},
    {"Love it!", "Lo adoro!"},
    {"Something went wrong", "Qualcosa è andato storto"},
    {"Try now", "Provalo ora"},
    {"Later", "Più tardi"},
    {"Close", "Chiudi"},
    {"Level {0}", "Livello {0}"},
    {"Yes", "Sì"},
    {"No", "No"},
    {"Try our Sudoku!", "Prova il nostro Sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Un rompicapo numerico rilassante dai creatori di Ninefold. Gratis."},
    {"A quick rating in the store helps us a lot. Thank you!", "Una valutazione veloce nello store ci aiuta molto. Grazie!"},
    {"I like it", "Mi piace"},
    {"Privacy options", "Opzioni privacy"},
    {"The privacy options could not be shown. Please try again later.", "Impossibile mostrare le opzioni privacy. Riprova più tardi."},
    {"Colour symbols", "Simboli colore"},
    {"Drop the square to fill the row", "Posa il quadrato per completare la riga"},
    {"Now fill the column", "Ora completa la colonna"},
    {"Fill the 3 × 3 square", "Completa il quadrato 3 × 3"},
};

}  // namespace

// Serves as the single entry point for Italian. The pack is created when this is first called and
// reused from then on, so no start-up registration or clean-up call is involved. Callers receive a
// const view and must not try to free it.
const LanguagePack& italian() {
  // kPhrases is passed as a pointer, which carries no length, so std::size supplies the row count
  // beside it; adding or removing a row corrects the count at the next build. "." groups digits,
  // as in 12.345. Months are lower case inside Italian dates, which is why the second list differs
  // from the first: day 5 of March through "{d} {M}" gives "5 marzo", while a heading can show
  // "Marzo".
  static const LanguagePack pack{
      "Italian",
      "it-IT",
      "Italiano",
      ".",
      1,
      "{0}%",
      {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre", "Novembre", "Dicembre"},
      {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre", "novembre", "dicembre"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The same object comes back on each call, so comparing addresses is enough to tell whether two
  // references mean this pack.
  return pack;
}

}  // namespace ninefold::lang
