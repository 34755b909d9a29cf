// A layer of a drawing, named by its entities and its LAYER entries.
#pragma once

#include <cstdint>

class dxfLayer {
 public:
  dxfLayer() = default;
  dxfLayer(const char* n, int num, int16_t colour, int16_t f)
      : name(n), number(num), colorNumber(colour), flags(f) {}

  const char* getName() const { return name; }
  int getNumber() const { return number; }
  int16_t getColorNumber() const { return colorNumber; }
  void setColorNumber(int16_t c) { colorNumber = c; }
  int16_t getFlags() const { return flags; }

  // The layer "0" (colour 7) of entities that name no layer; shared by all models.
  static dxfLayer* defaultLayer();

  const char* name = nullptr;  // the model's layer dictionary's copy of the name
  int number = -1;
  int16_t colorNumber = -1;
  int16_t flags = 0;
};
