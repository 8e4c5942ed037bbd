#include "grid/precision_classes.h"

#include "grid/grid_messages.h"

namespace lorvi {

namespace {

// The bounded classes come first, in increasing accuracy: the first that
// covers a distance is its class. Code 11 is an older spelling of class 1
// with a text of its own; class 1 comes before it and wins. The texts are
// messages 2475 to 2486, in this order.
constexpr int kText = grid::texts::kPrecisionFirst;
constexpr PrecisionClass kPrecisionClasses[] = {
    {1, 0.05, kText},                               // "de 1 à 5cm"
    {11, 0.05, kText + 1},                          // "de 1 à 5 cm"
    {2, 0.1, kText + 2},                            // "de 5 à 10cm"
    {3, 0.2, kText + 3},                            // "de 10 à 20cm"
    {4, 0.5, kText + 4},                            // "de 20à 50cm"
    {10, 1.0, kText + 5},                           // "inférieure à 1m"
    {5, 2.0, kText + 6},                            // "de 1 à 2m"
    {6, 5.0, kText + 7},                            // "de 2 à 5m"
    {kWorseThanAllClasses, std::nullopt, kText + 8},  // "supérieure à 1m"
    {0, std::nullopt, kText + 9},                   // "aucune information"
    {88888888, std::nullopt, kText + 10},           // "< 1 cm"
    {kOutsideGeoidGrids, std::nullopt, kText + 11},  // "HORS GRILLE DE GEOIDE"
};
static_assert(kText + 11 == grid::texts::kPrecisionLast);

}  // namespace

const PrecisionClass* precisionClassOf(int code) {
  for (const PrecisionClass& precisionClass : kPrecisionClasses) {
    if (precisionClass.code == code) return &precisionClass;
  }
  return nullptr;
}

std::optional<double> accuracyOfClass(int code) {
  const PrecisionClass* precisionClass = precisionClassOf(code);
  return precisionClass != nullptr ? precisionClass->accuracy : std::nullopt;
}

int classOfAccuracy(double metres) {
  for (const PrecisionClass& precisionClass : kPrecisionClasses) {
    if (precisionClass.accuracy && metres <= *precisionClass.accuracy) return precisionClass.code;
  }
  return kWorseThanAllClasses;
}

int precisionMessage(int code) {
  const PrecisionClass* precisionClass = precisionClassOf(code);
  return precisionClass != nullptr ? precisionClass->messageId : 0;
}

}  // namespace lorvi
