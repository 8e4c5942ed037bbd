// Grid messages shared by several readers (the others stand where they are
// given). Texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "grid/grid_codes.h"

namespace lorvi::grid {

// A grid file that shrank under a run (rewritten in place): its values are
// no longer there to be read.
constexpr const char* kGridChangedDuringRun =
    "Lecture impossible du fichier de grille %s : il a été tronqué ou réécrit pendant "
    "l'exécution !\n";
constexpr const char* kHeaderEndsEarly = "Fin de fichier prématurée dans l'en-tête";
constexpr const char* kBadValuesNumber = "Nombre de valeurs par noeud non valide : %d";
// A grid whose format this build cannot read.
constexpr const char* kUnknownGridType = "Le type de grille n'est pas reconnu";
constexpr const char* kRealExpected = "Réel attendu dans l'en-tête peu avant la position %d";
constexpr const char* kBadInterpolationOrder =
    "L'ordre d'interpolation %d n'est pas entre 0 et le nombre de colonnes et de lignes";
constexpr const char* kBadNodeCounts = "Nombre de colonnes ou de lignes non valide : %d x %d";

// A grid file of several grids whose count or tree cannot be trusted.
inline std::string subGridCountMessage(const std::string& file, int declared) {
  return file + " :\nLe nombre de sous-grilles (NUM_FILE " + std::to_string(declared) +
         ") ne correspond pas aux sous-grilles du fichier";
}
inline std::string unknownParentMessage(const std::string& file, const std::string& grid,
                                        const std::string& parent) {
  return file + " :\nLa sous-grille " + grid + " a pour parent " + parent +
         ", absente du fichier";
}
inline std::string parentCycleMessage(const std::string& file) {
  return file + " :\nLes grilles du fichier se donnent pour parentes en boucle";
}

// A grid has one column and one line at least. Counts are checked before any
// arithmetic on them: a header may give any integer, down to INT_MIN.
inline bool areNodeCounts(int columns, int lines) { return columns >= 1 && lines >= 1; }

// The result of a header reader that stops with `text` as its message.
inline int refuseHeader(std::string& message, std::string text) {
  message = std::move(text);
  return kHeaderMessage;
}

// The same, the message naming the grid file `gridName` first, as every
// start-up grid problem does.
inline int refuseHeader(std::string& message, const std::string& gridName,
                        const std::string& text) {
  return refuseHeader(message, gridName + " :\n" + text);
}

}  // namespace lorvi::grid
