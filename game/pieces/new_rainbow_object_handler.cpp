#include "game/pieces/new_rainbow_object_handler.h"

#include "game/pieces/default_object_handler.h"
#include "game/pieces/explodable_multi_object_handler.h"

namespace game {

void NewRainbowObjectHandler::Init() {
  ObjectHandler::Init();
  InitChildren();
  ChangeChildrenObjectType();
}

void NewRainbowObjectHandler::InitChildren() {
  // Outside the piece's layer list the colour ball has no top layer: colour assignment, the
  // planes, the continue and the level-end clearing all pass it by.
  for (DefaultObjectHandler* layer : defaultObjectHandlers) {
    if (_parentMultiObjectHandler) _parentMultiObjectHandler->AddObjectHandler(layer);
    layer->Init();
  }
}

void NewRainbowObjectHandler::ChangeChildrenObjectType() {
  for (DefaultObjectHandler* layer : defaultObjectHandlers) {
    layer->SetObjectType(::game::ObjectType::Rainbow);
  }
}

}  // namespace game
