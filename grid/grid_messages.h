// Grid messages shared by several readers (the others stand where they are
// given). Texts are Windows-1252 bytes.
#pragma once

#include <cstdio>
#include <string>

namespace lorvi::grid {

constexpr const char* kHeaderEndsEarly = "Fin de fichier prématurée dans l'en-tête";
constexpr const char* kBadValuesNumber = "Nombre de valeurs par noeud non valide : %d";

// `format` with one printf argument.
template <class T>
std::string formatMessage(const char* format, T value) {
  char text[256];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace lorvi::grid
