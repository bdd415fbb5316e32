// Greek (el-GR): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// The ";" that ends "Σου αρέσει το Ninefold;" is the Greek question mark, not a stray semicolon.
// Two translations appear twice: "Συνέχεια" for "Continue" and "Resume", "Επιλογές απορρήτου" for
// "Privacy choices" and "Privacy options". translate() is not affected, since it looks up the
// English side, but setLanguage goes back from the Greek text and keeps the first row: an open
// "Συνέχεια" label becomes "Fortsetzen" in German. A new row that repeats an existing text
// therefore has to stand after the one whose screen stays open.
const Phrase kPhrases[] = {
    {" Coins", " νομίσματα"},
    {"No moves left", "Δεν υπάρχουν κινήσεις"},
    {"Keep going: a free bomb clears room on the board.", "Συνέχισε: μια δωρεάν βόμβα κάνει χώρο στο ταμπλό."},
    {"Watch a video", "Δες ένα βίντεο"},
    {"Level up!", "Ανέβηκες επίπεδο!"},
    {"Reward", "Ανταμοιβή"},
    {"Collect", "Παραλαβή"},
    {"Paused", "Παύση"},
    {"Sound", "Ήχος"},
    {"Music", "Μουσική"},
    {"Continue", "Συνέχεια"},
    {"Resume", "Συνέχεια"},
    {"Home", "Αρχική"},
    {"Leave Ninefold?", "Έξοδος από το Ninefold;"},
    {"Your game is saved. Come back soon!", "Το παιχνίδι σου αποθηκεύτηκε. Τα λέμε σύντομα!"},
    {"Come back soon!", "Τα λέμε σύντομα!"},
    {"Stay", "Παραμονή"},
    {"Quit", "Έξοδος"},
    {"No internet connection", "Χωρίς σύνδεση στο διαδίκτυο"},
    {"Please check your connection and try again.", "Έλεγξε τη σύνδεσή σου και δοκίμασε ξανά."},
    {"OK", "OK"},
    {"Score", "Σκορ"},
    {"New best!", "Νέο ρεκόρ!"},
    {"Challenge complete!", "Η πρόκληση ολοκληρώθηκε!"},
    {"Another day, another win.", "Άλλη μια μέρα, άλλη μια νίκη."},
    {"So close!", "Παρά λίγο!"},
    {"The board filled up before 96%.", "Το ταμπλό γέμισε πριν από το 96%."},
    {"New Game", "Νέο παιχνίδι"},
    {"Play Again", "Παίξε ξανά"},
    {"Daily Challenge", "Ημερήσια πρόκληση"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Εννέα κελιά ξεκινούν με μετρητές. Καθάρισε γραμμές που περνούν από αυτά για να τους μειώσεις."},
    {"Reach 96% to complete the day.", "Φτάσε το 96% για να ολοκληρώσεις τη μέρα."},
    {"Let's play", "Πάμε!"},
    {"Out of bombs", "Δεν έχεις βόμβες"},
    {"A bomb clears the area around any cell.", "Η βόμβα καθαρίζει την περιοχή γύρω από οποιοδήποτε κελί."},
    {"Tap a cell to use the bomb", "Πάτησε ένα κελί για να χρησιμοποιήσεις τη βόμβα"},
    {"Combo!", "Κόμπο!"},
    {"Version", "Έκδοση"},
    {"Your privacy", "Το απόρρητό σου"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Χρησιμοποιούμε ορισμένες υπηρεσίες για να προβάλλουμε διαφημίσεις και να μαθαίνουμε πώς παίζεται το παιχνίδι. Διάβασε και αποδέξου την πολιτική απορρήτου μας για να ξεκινήσεις."},
    {"Privacy Policy", "Πολιτική απορρήτου"},
    {"Accept", "Αποδοχή"},
    {"Loading", "Φόρτωση"},
    {"Settings", "Ρυθμίσεις"},
    {"Notifications", "Ειδοποιήσεις"},
    {"Rate us", "Βαθμολόγησέ μας"},
    {"Share", "Κοινοποίηση"},
    {"Language", "Γλώσσα"},
    {"Privacy choices", "Επιλογές απορρήτου"},
    {"Play", "Παίξε"},
    {"Hex", "Εξάγωνο"},
    {"Best", "Ρεκόρ"},
    {"Best Score", "Καλύτερο σκορ"},
    {"Enjoying Ninefold?", "Σου αρέσει το Ninefold;"},
    {"Not really", "Όχι ιδιαίτερα"},
    {"Love it!", "Πολύ!"},
    {"Something went wrong", "Κάτι πήγε στραβά"},
    {"Try now", "Δοκίμασέ το"},
    {"Later", "Αργότερα"},
    {"Close", "Κλείσιμο"},
    {"Level {0}", "Επίπεδο {0}"},
    {"Yes", "Ναι"},
    {"No", "Όχι"},
    {"Try our Sudoku!", "Δοκίμασε το Sudoku μας!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Ένας χαλαρός γρίφος με αριθμούς από τους δημιουργούς του Ninefold. Δωρεάν."},
    {"A quick rating in the store helps us a lot. Thank you!", "Μια γρήγορη βαθμολογία στο κατάστημα μας βοηθά πολύ. Ευχαριστούμε!"},
    {"I like it", "Μου αρέσει"},
    {"Privacy options", "Επιλογές απορρήτου"},
    {"The privacy options could not be shown. Please try again later.", "Δεν ήταν δυνατή η εμφάνιση των επιλογών απορρήτου. Δοκίμασε ξανά αργότερα."},
    {"Colour symbols", "Σύμβολα χρωμάτων"},
    {"Drop the square to fill the row", "Άφησε το τετράγωνο για να γεμίσεις τη σειρά"},
    {"Now fill the column", "Τώρα γέμισε τη στήλη"},
    {"Fill the 3 × 3 square", "Γέμισε το τετράγωνο 3 × 3"},
};

}  // namespace

// A phrase with no row in this pack still shows: translate() returns its English text, and
// setLanguage puts the English key on an open label. The table can thus lag behind the game's
// texts without leaving a label empty.
const LanguagePack& greek() {
  // Greek dates need the genitive: the first list gives "Μάρτιος" to monthName, the second
  // "Μαρτίου" to fillDate, so 5 March 2024 is "5 Μαρτίου 2024". No dot follows the day, and the
  // empty suffix leaves day 1 as "1 Ιανουαρίου". Both lists must run from January to December,
  // since they are indexed by month - 1. The percent pattern has no space, so 44 gives "44%", in
  // step with the "96%" written out in the phrases.
  static const LanguagePack pack{
      "Greek",
      "el-GR",
      "Ελληνικά",
      ".",
      1,
      "{0}%",
      {"Ιανουάριος", "Φεβρουάριος", "Μάρτιος", "Απρίλιος", "Μάιος", "Ιούνιος", "Ιούλιος", "Αύγουστος", "Σεπτέμβριος", "Οκτώβριος", "Νοέμβριος", "Δεκέμβριος"},
      {"Ιανουαρίου", "Φεβρουαρίου", "Μαρτίου", "Απριλίου", "Μαΐου", "Ιουνίου", "Ιουλίου", "Αυγούστου", "Σεπτεμβρίου", "Οκτωβρίου", "Νοεμβρίου", "Δεκεμβρίου"},
      "{d} {M}",
      "{d} {M} {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The pack is shared and read-only: the formatting functions take it by reference for each call,
  // and GameLocalization holds its address while Greek is current.
  return pack;
}

}  // namespace ninefold::lang
