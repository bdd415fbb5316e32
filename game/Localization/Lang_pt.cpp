// Portuguese (pt-BR): number and date conventions and the translations of the game's texts.
// Keys are the English texts exactly as the code passes them to tr().
#include <iterator>

#include "game/Localization/LanguagePack.h"

namespace ninefold::lang {
namespace {

// Maps the game's English texts to Brazilian Portuguese and combines them with that locale's names
// and patterns in one constant pack. The table is data alone; portuguese() attaches it to the
// pack, along with its length, and returns that pack to callers. Different keys may share a
// translation: Continue and Resume both give Continuar, and Privacy choices and Privacy options
// both give Opções de privacidade. The keys stay separate rows, so either wording can be changed
// without touching the other.
const Phrase kPhrases[] = {
    {" Coins", " moedas"},
    {"No moves left", "Sem jogadas possíveis"},
    {"Keep going: a free bomb clears room on the board.", "Continue: uma bomba grátis abre espaço no tabuleiro."},
    {"Watch a video", "Assistir a um vídeo"},
    {"Level up!", "Subiu de nível!"},
    {"Reward", "Recompensa"},
    {"Collect", "Coletar"},
    {"Paused", "Pausado"},
    {"Sound", "Som"},
    {"Music", "Música"},
    {"Continue", "Continuar"},
    {"Resume", "Continuar"},
    {"Home", "Início"},
    {"Leave Ninefold?", "Sair do Ninefold?"},
    {"Your game is saved. Come back soon!", "Seu jogo foi salvo. Volte logo!"},
    {"Come back soon!", "Volte logo!"},
    {"Stay", "Ficar"},
    {"Quit", "Sair"},
    {"No internet connection", "Sem conexão com a internet"},
    {"Please check your connection and try again.", "Verifique sua conexão e tente novamente."},
    {"OK", "OK"},
    {"Score", "Pontuação"},
    {"New best!", "Novo recorde!"},
    {"Challenge complete!", "Desafio concluído!"},
    {"Another day, another win.", "Mais um dia, mais uma vitória."},
    {"So close!", "Quase!"},
    {"The board filled up before 96%.", "O tabuleiro encheu antes dos 96%."},
    {"New Game", "Novo jogo"},
    {"Play Again", "Repetir"},
    {"Daily Challenge", "Desafio diário"},
    {"Nine cells start with counters. Clear lines through them to count them down.", "Nove casas começam com contadores. Limpe linhas que passam por elas para diminuí-los."},
    {"Reach 96% to complete the day.", "Chegue a 96% para concluir o dia."},
    {"Let's play", "Vamos jogar"},
    {"Out of bombs", "Sem bombas"},
    {"A bomb clears the area around any cell.", "Uma bomba limpa a área ao redor de qualquer casa."},
    {"Tap a cell to use the bomb", "Toque em uma casa para usar a bomba"},
    {"Combo!", "Combo!"},
    {"Version", "Versão"},
    {"Your privacy", "Sua privacidade"},
    {"We use a few services to show ads and to learn how the game is played. Please read our privacy policy and accept it to start playing.", "Usamos alguns serviços para exibir anúncios e entender como o jogo é jogado. Leia e aceite nossa Política de Privacidade para começar a jogar."},
    {"Privacy Policy", "Política de Privacidade"},
    {"Accept", "Aceitar"},
    {"Loading", "Carregando"},
    {"Settings", "Configurações"},
    {"Notifications", "Notificações"},
    {"Rate us", "Avalie-nos"},
    {"Share", "Compartilhar"},
    {"Language", "Idioma"},
    {"Privacy choices", "Opções de privacidade"},
    {"Play", "Jogar"},
    {"Hex", "Hex"},
    {"Best", "Recorde"},
    {"Best Score", "Melhor pontuação"},
    {"Enjoying Ninefold?", "Está curtindo o Ninefold?"},
    {"Not really", "Não muito"},
    {"Love it!", "Adoro!"},
    {"Something went wrong", "Algo deu errado"},
    {"Try now", "Testar"},
    {"Later", "Mais tarde"},
    {"Close", "Fechar"},
    {"Level {0}", "Nível {0}"},
    {"Yes", "Sim"},
    {"No", "Não"},
    {"Try our Sudoku!", "Experimente nosso Sudoku!"},
    {"A calm number puzzle from the makers of Ninefold. Free to play.", "Um quebra-cabeça numérico tranquilo dos criadores do Ninefold. Grátis para jogar."},
    {"A quick rating in the store helps us a lot. Thank you!", "Uma avaliação rápida na loja nos ajuda muito. Obrigado!"},
    {"I like it", "Gostei"},
    {"Privacy options", "Opções de privacidade"},
    {"The privacy options could not be shown. Please try again later.", "Não foi possível mostrar as opções de privacidade. Tente novamente mais tarde."},
    {"Colour symbols", "Símbolos de cor"},
    {"Drop the square to fill the row", "Solte o quadrado para completar a linha"},
    {"Now fill the column", "Agora complete a coluna"},
    {"Fill the 3 × 3 square", "Complete o quadrado 3 × 3"},
};

}  // namespace

// Builds the pack the first time it is asked for and reuses it afterwards. The function takes no
// arguments and has no other state, so the order in which languages are requested doesn't matter.
const LanguagePack& portuguese() {
  // The linking words are part of the date patterns: 7, setembro and 2024 give 7 de setembro de
  // 2024, and the short pattern gives 7 de setembro. Code that fills them in needs no Portuguese
  // of its own. The string after the patterns is º, the mark Portuguese uses in 1º for the first
  // of a month; it has a place of its own because the patterns contain a plain {d}. The phrase
  // count comes from std::size, so a new row is counted without any edit here.
  static const LanguagePack pack{
      "Portuguese",
      "pt-BR",
      "Português",
      ".",
      1,
      "{0}%",
      {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"},
      {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"},
      "{d} de {M}",
      "{d} de {M} de {y}",
      "º",
      kPhrases,
      std::size(kPhrases),
  };
  // What goes out is a reference to the one static pack, not a copy, so two calls yield the same
  // address.
  return pack;
}

}  // namespace ninefold::lang
