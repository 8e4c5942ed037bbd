// The texts of a point's status that the program itself gives; the other
// statuses are message texts of the resource files.
#pragma once

#include <string>

namespace lorvi::status {

// Strings, so that comparing a status with them starts with the lengths.
inline const std::string kOk = "OK";
inline const std::string kEnd = "Fin";
inline const std::string kComment = "commentaires";
inline const std::string kBlankLine = "ligne blanche";
inline const std::string kBadPoint = "mauvais format de point";
inline const std::string kUnknownLayout = "type de fichier inconnu";
// A line without the third value that its layout names: the point is not
// placed at a height or altitude of 0 that nobody gave.
inline const std::string kHeightMissing = "hauteur absente de la ligne (3e valeur du format)";
// A packed angle with 60 minutes or seconds or more: no angle at all.
inline const std::string kBadSexagesimal =
    "minutes ou secondes de 60 ou plus (angle sexagesimal DDD.MMSSsss)";
inline const std::string kAltitudeMissing = "altitude absente de la ligne (3e valeur du format)";

}  // namespace lorvi::status
