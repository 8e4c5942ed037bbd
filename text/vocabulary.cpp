#include "text/vocabulary.h"

#include "text/message_ids.h"

namespace lorvi::vocabulary {

// "Cartésiennes", "Géographiques", "Planes".
const NameIds<4> kCoordinateTypeNameIds = {0, msg::kCoordinateTypeNameFirst,
                                           msg::kCoordinateTypeNameFirst + 1,
                                           msg::kCoordinateTypeNameFirst + 2};
static_assert(msg::kCoordinateTypeNameFirst + 2 == msg::kCoordinateTypeNameLast);

// "standard", "grille".
const NameIds<3> kTransformationTypeNameIds = {0, msg::kTransformationTypeNameFirst,
                                               msg::kTransformationTypeNameFirst + 1};
static_assert(msg::kTransformationTypeNameFirst + 1 == msg::kTransformationTypeNameLast);

const std::string& nameText(const MessageTable& messages, int id) {
  static const std::string kNone;
  return id != 0 ? messages.text(id) : kNone;
}

const Table<13> kGridKindNames = {
    "UNDEFINED", "Grille texte TVD", "Grille binaire TVD", "Grille texte Gravsoft",
    "Grille texte Surfer", "Grille NTV2 binaire little endian", "Grille NTV2 binaire big endian",
    "Grille NTV2 texte", "Grille ESRI", "Grille EGM", "Grille DIS", "Grille GTX",
    "Grille TIFF géodésique"};

const Table<13> kGridKindExtensions = {"UNDEFINED", ".mnt", ".bin", ".gra", ".grd", ".gsb",
                                       ".gsb", ".gsa", ".asc", ".egm", ".dis",
                                       ".gtx", ".tif"};

const Table<13> kGridKindDescriptions = {
    "UNDEFINED",
    "Grilles ascii distribuées avec Lorvi. Leur dimension n'est pas prédéterminée. En pratique, "
    "il y a des grilles 1D (conversion verticale) et 3D (changement de système géodésique).",
    "Grilles binaires distribuées avec Lorvi (version binaire des .mnt).",
    "Grilles ascii 1D Gravsoft dont l'en-tête comprend dans cet ordre : latitude min, latitude "
    "max, longitude min, longitude max, pas en latitude, pas en longitude.",
    "Grilles ascii 1D spécifiques au logiciel Surfer.",
    "Grille NTV2 binaire little endian (pour processeurs à architecture petit-boutiste comme les "
    "x86 des PC). Les grilles NTV2 sont des grilles 2D de changement de système géodésique. "
    "Elles ont 4 valeurs à chaque noeud : les translations en latitude et longitude suivies de "
    "leurs précisions.",
    "Grille NTV2 binaire big endian (pour processeurs à architecture gros-boutiste). Voir NTV2 "
    "binaire little endian.",
    "Grille NTV2 ascii pour contrôle des NTV2 binaires.",
    "Grille ESRI dont l'en-tête comprend 6 rubriques : ncols, nrows, xllcorner, yllcorner, "
    "cellsize, NODATA_value.",
    "La grille de géoïde EGM2008 est publiée par le USNGA avec des logiciels de lecture/écriture "
    "de sous-grilles comme gridget_1min. Les sous-grilles doivent être renommées en .egm pour "
    "être prises en compte par Quelvo.",
    "Grille DIS : un format de distribution de la Zelvar.",
    "Grille GTX de géoïde : en-tête binaire gros-boutiste (latitude et longitude du coin "
    "sud-ouest, pas en latitude et en longitude, nombre de lignes et de colonnes) puis les "
    "valeurs en réels de 32 bits, du sud au nord ; -88.8888 marque une valeur inconnue.",
    "Grille TIFF géodésique (GeoTIFF, .tif ou .tiff) : une bande, grille de géoïde ; deux "
    "bandes ou plus (décalages en latitude et en longitude en secondes d'arc), grille de "
    "changement de système géodésique utilisée comme une NTV2."};

const Table<9> kNodeLayouts = {"UNDEFINED", "SW2N2E", "NW2E2S", "NW2S2E", "SW2E2N",
                               "SE2N2W",    "NE2W2S", "NE2S2W", "SE2W2N"};

const Table<2> kBooleans = {"NO", "YES"};

const Table<5> kGridUnits = {"UNDEFINED", "METERS", "SECONDS", "DEGREES", "RADIANS"};

const Table<4> kNodeCoordinateTypes = {"UNDEFINED", "XYZ", "LON_LAT", "E_N"};

const Table<5> kValueTypes = {"UNDEFINED", "INTEGER2", "INTEGER4", "REAL4", "REAL8"};

const Table<5> kInterpolationTypes = {"UNDEFINED", "NODE_VALUE", "BILINEAR", "bidon", "SPLINE"};

}  // namespace lorvi::vocabulary
