// Contact reports of a held unit square, handed to the running session.
#include "game/Scripts/Gameplay/ColliderHandler.h"

#include "game/Scripts/Gameplay/GamePlay.h"

namespace ninefold {

void ColliderHandler::OnOverlapEnter(nf::Node* other) {
  if (GamePlay* game = GamePlay::Instance(); game && isActiveAndEnabled())
    game->OnUnitSquareContact(node(), other, true);
}

void ColliderHandler::OnOverlapExit(nf::Node* other) {
  // Exits also arrive while the square is being switched off (the copy is hidden or
  // destroyed): the session still has to forget the contact.
  if (GamePlay* game = GamePlay::Instance()) game->OnUnitSquareContact(node(), other, false);
}

}  // namespace ninefold
