// Spanish (es-ES): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Supplies Spanish by pairing each English text with its translation and handing that table, with
// the number and date rules, to the rest of the game as one read-only pack. The table sits in an
// unnamed namespace, so spanish() is the way to reach it from outside. The rows are not sorted by
// key, so a lookup cannot rely on their order. Different keys can share a translation: OK and
// Accept both give "Aceptar", so shown text cannot be traced back to a single key. In the two 96%
// texts the figure is written into key and translation alike.
const Phrase kPhrases[] = {
    {" Coins", " monedas"},
    {"No moves left", "No quedan movimientos"},
    {"Keep going: a free bomb clears room on the board.", "Sigue jugando: una bomba gratis libera espacio en el tablero."},
    {"Watch a video", "Ver un vídeo"},
    {"Level up!", "¡Subes de nivel!"},
    {"Reward", "Recompensa"},
    {"Collect", "Recoger"},
    {"Paused", "En pausa"},
    {"Sound", "Sonido"},
    {"Music", "Música"},
    {"Continue", "Continuar"},
    {"Resume", "Reanudar"},
    {"Home", "Inicio"},
    {"Leave Ninefold?", "¿Salir de Ninefold?"},
    {"Your game is saved. Come back soon!", "Tu partida está guardada. ¡Vuelve pronto!"},
    {"Come back soon!", "¡Vuelve pronto!"},
    {"Stay", "Quedarme"},
    {"Quit", "Salir"},
    {"No internet connection", "Sin conexión a internet"},
    {"Please check your connection and try again.", "Comprueba tu conexión e inténtalo de nuevo."},
    {"OK", "Aceptar"},
    {"Score", "Puntuación"},
    {"New best!", "¡Nuevo récord!"},
    {"Challenge complete!", "¡Desafío completado!"},
    {"Another day, another win.", "Otro día, otra victoria."},
    {"So close!", "¡Casi!"},
    {"The board filled up before 96%.", "El tablero se llenó antes del 96\u00A0%."},
    {"New Game", "Nueva partida"},
    {"Play Again", "Otra vez"},
    {"Daily Challenge", "Desafío diario"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Nueve casillas empiezan con contadores. Despeja líneas que las crucen para reducirlos."},
    {"Reach 96% to complete the day.", "Llega al 96\u00A0% para completar el día."},
    {"Let's play", "¡A jugar!"},
    {"Out of bombs", "Sin bombas"},
    {"A bomb clears the area around any cell.", "Una bomba despeja la zona alrededor de cualquier casilla."},
    {"Tap a cell to use the bomb", "Toca una casilla para usar la bomba"},
    {"Combo!", "¡Combo!"},
    {"Version", "Versión"},
    {"Your privacy", "Tu privacidad"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Usamos algunos servicios para mostrar anuncios y saber cómo se juega. Lee y acepta nuestra política de privacidad para empezar a jugar."},
    {"Privacy Policy", "Política de privacidad"},
    {"Accept", "Aceptar"},
    {"Loading", "Cargando"},
    {"Settings", "Ajustes"},
    {"Notifications", "Notificaciones"},
    {"Rate us", "Valóranos"},
    {"Share", "Compartir"},
    {"Language", "Idioma"},
    {"Privacy choices", "Opciones de privacidad"},
    {"Play", "Jugar"},
    {"Hex", "Hex"},
    {"Best", "Récord"},
    {"Best Score", "Mejor puntuación"},
    {"Enjoying Ninefold?", "¿Te gusta Ninefold?"},
    {"Not really", "No mucho"},
    {"Love it!", "¡Me encanta!"},
    {"Something went wrong", "Algo salió mal"},
    {"Try now", "Probar"},
    {"Later", "Más tarde"},
    {"Close", "Cerrar"},
    {"Level {0}", "Nivel {0}"},
    {"Yes", "Sí"},
    {"No", "No"},
    {"Try our Sudoku!", "¡Prueba nuestro sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Un tranquilo puzle de números de los creadores de Ninefold. Gratis."},
    {"A quick rating in the store helps us a lot. Thank you!", "Una valoración rápida en la tienda nos ayuda mucho. ¡Gracias!"},
    {"I like it", "Me gusta"},
    {"Privacy options", "Opciones de privacidad"},
    {"The privacy options could not be shown. Please try again later.", "No se pudieron mostrar las opciones de privacidad. Inténtalo de nuevo más tarde."},
    {"Colour symbols", "Símbolos de color"},
    {"Drop the square to fill the row", "Suelta el cuadrado para completar la fila"},
    {"Now fill the column", "Ahora completa la columna"},
    {"Fill the 3 × 3 square", "Completa el cuadrado de 3 × 3"},
};

}  // namespace

// Builds the pack on the first call and gives back the same object afterwards. It has to stay
// below kPhrases, because std::size needs the complete array type. The result is a const
// reference, so callers neither own the pack nor can change it through that reference.
const LanguagePack& spanish() {
  // Values are matched to fields by position, and many neighbours are strings, so swapping two of
  // them still compiles. The "." separates groups of digits, as in 12.345. The no-break space in
  // the percent pattern keeps 96 and % on one line. Both month lists must run from January to
  // December; the lower-case one suits running dates. With day 5 and March, "{d} de {M}" becomes
  // "5 de marzo", and the longer pattern adds "de" and the year.
  static const LanguagePack pack{
      "Spanish",
      "es-ES",
      "Español",
      ".",
      2,
      "{0}\u00A0%",
      {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"},
      {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"},
      "{d} de {M}",
      "{d} de {M} de {y}",
      "",
      kPhrases,
      std::size(kPhrases),
  };
  // The reference stays valid after the function returns because pack has static storage; with an
  // ordinary local it would dangle.
  return pack;
}

}  // namespace ninefold::lang
