// The texts of a point's status that the program itself gives; the other
// statuses are message texts of the resource files.
#pragma once

namespace lorvi::status {

constexpr const char* kOk = "OK";
constexpr const char* kEnd = "Fin";
constexpr const char* kComment = "commentaires";
constexpr const char* kBlankLine = "ligne blanche";
constexpr const char* kBadPoint = "mauvais format de point";
constexpr const char* kUnknownLayout = "type de fichier inconnu";

}  // namespace lorvi::status
