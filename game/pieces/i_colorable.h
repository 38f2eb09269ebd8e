#pragma once

#include "game/core/vocabulary.h"

namespace game {

/// A part that colour assignment can colour.
class IColorable {
 public:
  virtual ~IColorable() = default;
  virtual void SetColor(ColorType colorType) = 0;
  virtual ColorType GetColor() const = 0;
};

}  // namespace game
