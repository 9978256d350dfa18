// The clips the game asks for by name, and how each is made.
#pragma once

#include "Synth.h"

namespace sfx {

struct Recipe {
  const char* name;         // the clip name the game sends (the "sound" table's Name)
  const char* defaultFile;  // where it goes when no table says otherwise
  Clip (*make)();
};

const std::vector<Recipe>& Recipes();

Clip BackgroundMusic();

}  // namespace sfx
