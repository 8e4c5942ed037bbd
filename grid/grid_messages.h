// Grid messages shared by several readers (the others stand where they are
// given). Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <utility>

#include "grid/grid_codes.h"

namespace lorvi::grid {

constexpr const char* kHeaderEndsEarly = "Fin de fichier prématurée dans l'en-tête";
constexpr const char* kBadValuesNumber = "Nombre de valeurs par noeud non valide : %d";

// The result of a header reader that stops with `text` as its message.
inline int refuseHeader(std::string& message, std::string text) {
  message = std::move(text);
  return kHeaderMessage;
}

}  // namespace lorvi::grid
