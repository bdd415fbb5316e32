// Pointer event data and the handler mix-ins that components implement to receive pointer input.
// They live beside the widgets (Button, Toggle and ScrollView implement them); the router in
// engine/input finds them up the parent chain of the node under the pointer.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace nf {

struct PointerEventData {
  int pointerId = 0;        // 0 for the mouse, the finger's id for touch
  Vec2 position;            // current screen position, pixels, y down
  Vec2 pressPosition;       // where the press started
  Vec2 delta;               // movement since the previous event of this pointer
  Node* hitNode = nullptr;  // topmost raycast target under the pointer at its CURRENT position
  Node* pressHitNode = nullptr;  // topmost raycast target under the pointer when it went down
  Node* pressNode = nullptr;     // the node whose handler received the press (may be null)
  Node* dragNode = nullptr;      // the node whose handler receives the drag events (may be null)
  bool dragging = false;
  bool cancelled = false;   // the pointer was cancelled or left the window (no click follows)
};

// Handlers receive the event while the router dispatches it; the node pointers in the event are
// valid for the duration of the call only.
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace nf
