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

}  // namespace lorvi::status
