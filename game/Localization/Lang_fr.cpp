// French (fr-FR): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

const Phrase kPhrases[] = {
    {" Coins", " pièces"},
    {"No moves left", "Plus aucun coup possible"},
    {"Keep going: a free bomb clears room on the board.", "Continuez\u00A0: une bombe gratuite libère de la place sur le plateau."},
    {"Watch a video", "Regarder une vidéo"},
    {"Level up!", "Niveau supérieur\u00A0!"},
    {"Reward", "Récompense"},
    {"Collect", "Récupérer"},
    {"Paused", "Pause"},
    {"Sound", "Son"},
    {"Music", "Musique"},
    {"Continue", "Continuer"},
    {"Resume", "Reprendre"},
    {"Home", "Accueil"},
    {"Leave Ninefold?", "Quitter Ninefold\u00A0?"},
    {"Your game is saved. Come back soon!", "Votre partie est sauvegardée. À bientôt\u00A0!"},
    {"Come back soon!", "À bientôt\u00A0!"},
    {"Stay", "Rester"},
    {"Quit", "Quitter"},
    {"No internet connection", "Pas de connexion Internet"},
    {"Please check your connection and try again.", "Vérifiez votre connexion et réessayez."},
    {"OK", "OK"},
    {"Score", "Score"},
    {"New best!", "Nouveau record\u00A0!"},
    {"Challenge complete!", "Défi réussi\u00A0!"},
    {"Another day, another win.", "Un jour de plus, une victoire de plus."},
    {"So close!", "Presque\u00A0!"},
    {"The board filled up before 96%.", "Le plateau s’est rempli avant 96\u202F%."},
    {"New Game", "Nouvelle partie"},
    {"Play Again", "Rejouer"},
    {"Daily Challenge", "Défi du jour"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Neuf cases démarrent avec un compteur. Effacez des lignes qui les traversent pour le faire baisser."},
    {"Reach 96% to complete the day.", "Atteignez 96\u202F% pour réussir la journée."},
    {"Let's play", "C’est parti"},
    {"Out of bombs", "Plus de bombes"},
    {"A bomb clears the area around any cell.", "Une bombe efface la zone autour de n’importe quelle case."},
    {"Tap a cell to use the bomb", "Touchez une case pour utiliser la bombe"},
    {"Combo!", "Combo\u00A0!"},
    {"Version", "Version"},
    {"Your privacy", "Votre vie privée"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Nous utilisons quelques services pour afficher des publicités et comprendre comment on joue au jeu. Veuillez lire et accepter notre politique de confidentialité pour commencer à jouer."},
    {"Privacy Policy", "Confidentialité"},
    {"Accept", "Accepter"},
    {"Loading", "Chargement"},
    {"Settings", "Paramètres"},
    {"Notifications", "Notifications"},
    {"Rate us", "Notez-nous"},
    {"Share", "Partager"},
    {"Language", "Langue"},
    {"Privacy choices", "Choix de confidentialité"},
    {"Play", "Jouer"},
    {"Hex", "Hex"},
    {"Best", "Record"},
    {"Best Score", "Meilleur score"},
    {"Enjoying Ninefold?", "Vous aimez Ninefold\u00A0?"},
    {"Not really", "Pas vraiment"},
    {"Love it!", "J’adore\u00A0!"},
    {"Something went wrong", "Un problème est survenu"},
    {"Try now", "Essayer"},
    {"Later", "Plus tard"},
    {"Close", "Fermer"},
    {"Level {0}", "Niveau {0}"},
    {"Yes", "Oui"},
    {"No", "Non"},
    {"Try our Sudoku!", "Essayez notre Sudoku\u00A0!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Un jeu de chiffres tout en douceur, par les créateurs de Ninefold. Gratuit."},
    {"A quick rating in the store helps us a lot. Thank you!", "Une petite note sur la boutique nous aide beaucoup. Merci\u00A0!"},
    {"I like it", "J’aime bien"},
    {"Privacy options", "Options de confidentialité"},
    {"The privacy options could not be shown. Please try again later.", "Impossible d’afficher les options de confidentialité. Veuillez réessayer plus tard."},
    {"Colour symbols", "Symboles de couleur"},
    {"Drop the square to fill the row", "Posez le carré pour compléter la ligne"},
    {"Now fill the column", "Complétez maintenant la colonne"},
    {"Fill the 3 × 3 square", "Complétez le carré 3 × 3"},
};

}  // namespace

// Joins the table and the conventions on first use. The static is local to the function, so it is
// not built before somebody asks for French, and it then remains until the program ends. There is
// no failure result to check for, since the function returns a reference rather than a pointer.
const LanguagePack& french() {
  static const LanguagePack pack{
      "French",
      "fr-FR",
      "Français",
      "\u00A0",
      1,
      "{0}\u202F%",
      {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre", "Novembre", "Décembre"},
      {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre", "novembre", "décembre"},
      "{d} {M}",
      "{d} {M} {y}",
      "er",
      kPhrases,
      std::size(kPhrases),
  };
  // Returns the shared object itself, not a copy, so the text table and both month lists exist
  // once however many callers there are.
  return pack;
}

}  // namespace ninefold::lang
