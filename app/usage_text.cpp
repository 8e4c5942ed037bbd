// The usage text: the syntax of the command line, the meaning of each option
// and the codes it takes, either as shipped for the Antilles and Guyane or
// with the meridians and projections of the loaded catalog.
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/documentation.h"
#include "app/lorvi_app.h"
#include "catalog/data_file.h"
#include "engine/file_layouts.h"
#include "text/formatted.h"
#include "text/platform.h"

namespace lorvi {

namespace {

using Lines = std::initializer_list<std::string_view>;

// A usage text being made, line by line.
class UsageText {
 public:
  const std::string& text() const { return text_; }
  void line(std::string_view text) {
    text_ += text;
    text_ += '\n';
  }
  // A block: an empty line, then its lines.
  void block(Lines lines) {
    line("");
    for (std::string_view text : lines) line(text);
  }
  // A list entry: a tab, the code, a tab and the name in brackets, then a
  // tab and its EPSG code when it has one.
  void entry(int code, std::string_view name, int epsg = 0) {
    std::string text =
        formatted("\t%d\t[%.*s]", code, static_cast<int>(name.size()), name.data());
    if (epsg != 0) text += formatted("\tEPSG:%d", epsg);
    line(text);
  }
  // A heading: its text, underlined with `mark` ('=' for a part, '-' for an
  // option group), which the HTML rendering turns into h2 and h3.
  void heading(std::string_view text, char mark) {
    line("");
    line(text);
    line(std::string(text.size(), mark));
  }

 private:
  std::string text_;
};

constexpr char kPartMark = '=';
constexpr char kGroupMark = '-';

// The data file and EPSG file shipped beside the program: the usage text,
// written without -init, takes its code lists from them.
constexpr const char* kShippedDataFile = "DataANT.txt";
constexpr const char* kShippedEpsgFile = "EpsgANT.txt";

// Reads the shipped catalog of `directory` without ending the process: the
// usage text must be written even when the data files are damaged. False
// when one of them cannot be read whole.
bool readShippedCatalog(const std::string& directory, Catalog& catalog) {
  std::ifstream data(platform::systemPath(directory + kShippedDataFile), std::ios::binary);
  std::ifstream epsg(platform::systemPath(directory + kShippedEpsgFile), std::ios::binary);
  if (!data.is_open() || readGeodeticData(data, catalog).has_value()) return false;
  return epsg.is_open() &&
         !readCatalogLines(epsg, [&catalog](const std::string& line) {
            return readEpsgLine(line, catalog);
          }).has_value();
}

// The EPSG code of the geographic system `system`; 0 when it has none.
int geographicEpsg(const Catalog& catalog, int system) {
  for (const EpsgCode& code : catalog.epsgCodes) {
    if (code.system == system && code.projection == 0) return code.epsg;
  }
  return 0;
}

// Geodetic systems and the vertical systems of their geoid grids, grouped by
// geodetic system in the order of the data file.
std::vector<std::pair<int, int>> systemVerticalPairs(const Catalog& catalog) {
  std::vector<std::pair<int, int>> pairs;
  for (const CReg& system : catalog.geodeticSystems) {
    for (const GeoidGridEntry& grid : catalog.geoidGridEntries) {
      if (grid.systemCode != system.code) continue;
      for (int vertical : grid.verticalCodes) {
        const std::pair<int, int> pair(system.code, vertical);
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) pairs.push_back(pair);
      }
    }
  }
  return pairs;
}

// The -f1/-f2 codes of one coordinate type with the layouts they name.
void layoutEntries(UsageText& out, CoordinateType coordinateType) {
  for (const FileLayout* layout : layoutsOfType(coordinateType)) {
    out.entry(layout->codeInType, layout->label);
  }
}

template <class Records>
void catalogEntries(UsageText& out, const Records& records) {
  for (const auto& record : records) out.entry(record.code, record.name);
}

void writeHeading(UsageText& out, const std::string& program) {
  out.line("");
  out.line(formatted("*** Paramètres de %s ***", program.c_str()));
  out.heading("Syntaxe", kPartMark);
  out.line("");
  out.line(formatted("Voici la syntaxe de %s ; les paramètres sont à écrire sur une",
                     program.c_str()));
  out.line("seule ligne.");
  out.line("");
  out.line(formatted("%s [ -v ] -init <fichier> -mode <mode> -type <type> -sys1 <code>",
                     program.c_str()));
  for (std::string_view text :
       {"-sys2 <code> [ -alt <type> [ <code> ]] -typcoor1 <type> [ <unité>",
        "<méridien> | <code> ] -typcoor2 <type> [ <unité> <méridien> |",
        "<code> ] { -x <x> -y <y> -z <z> | -lon <longitude> -lat <latitude>",
        "[ -he <hauteur> ] | -E <easting> -N <northing> [ -H <altitude> ] |",
        "-f1 <format> <fichier> -f2 <format> <fichier> [ -utf8 ] [ -csv ] }"}) {
    out.line("        " + std::string(text));
  }
  out.heading("Options", kPartMark);
  out.block({"Détail des options (leur ordre est indifférent) :"});
}

void writeGeneralOptions(UsageText& out) {
  out.heading("Options générales", kGroupMark);
  out.block({"-v",
             "La présence de cette option (v pour verbeux) permet d'obtenir du texte",
             "d'enrobage ainsi que l'explication des données fournies en sortie.",
             "En son absence, les données sont seules fournies.",
             "Les messages d'erreur apparaissent dans les deux cas."});
  out.block({"-I",
             "Cette option inverse la demande : les systèmes géodésiques, les types de",
             "coordonnées (avec leur unité, méridien ou projection) et les formats de",
             "fichier en entrée et en sortie sont échangés ; les noms de fichiers et les",
             "coordonnées données restent à leur place. Un résultat repris avec -I",
             "redonne le point de départ."});
  out.block({"-init <fichier d'initialisation>",
             "Le fichier d'initialisation est Lorvi.ini pour Lorvi France, et porte un nom",
             "spécifique à chaque version de Lorvi (LorviANT.ini pour les Antilles et la "
             "Guyane, etc.).",
             "Dans la version batch, la seule information tirée de ce fichier est le nom",
             "du fichier de données géodésiques (DataANT.txt pour les Antilles et la Guyane "
             "ou autre)."});
  out.block({"-mode <mode>",
             "Les valeurs du mode sont : 0 (mode interactif) ou 1 (mode fichier).",
             "-type <type de transformation>",
             "Les valeurs du type de transformation sont : 1 (transformation  standard)",
             "ou 2 (transformation  grille)."});
}

void writeSystemOptions(UsageText& out, const Catalog& catalog) {
  out.heading("Systèmes géodésiques", kGroupMark);
  out.block({"-sys1 <code du système géodésique en entrée>",
             "-sys2 <code du système géodésique en sortie>"});
  out.block({"Les codes des systèmes géodésiques sont présents dans le fichier",
             "de données géodésiques, section REG.",
             "Leurs valeurs sont les suivantes pour les Antilles et la Guyane :"});
  for (const CReg& system : catalog.geodeticSystems) {
    out.entry(system.code, system.name, geographicEpsg(catalog, system.code));
  }
  out.block({"Un système peut aussi être désigné par le code EPSG de son système",
             "géographique (-sys1 EPSG:4622) ; le code EPSG d'un système projeté",
             "(-sys1 EPSG:5490) désigne à la fois le système et la projection : il vaut",
             "l'option -typcoor1 3 <code de la projection> (ou -typcoor2). Les codes EPSG sont lus",
             "dans le fichier EpsgANT.txt, dans le répertoire du fichier de données géodésiques.",
             "Les systèmes 643, 644 et 645 partagent le code EPSG de RRAF 1991 : ils se",
             "désignent par leur code."});
  out.block({"Certains référentiels géodésiques sont 2D : on ne peut",
             "manipuler avec eux que des coordonnées géographiques ou planes, avec",
             "éventuellement une altitude mais pas de hauteur.",
             "Le non respect de cette règle entraîne un message d'erreur.",
             "Se reporter au fichier de données géodésiques pour savoir quels sont",
             "les référentiels 2D."});
}

void writeVerticalOptions(UsageText& out, const Catalog& catalog) {
  out.heading("Coordonnée verticale", kGroupMark);
  out.block({"[ -alt <type de coordonnée verticale en entrée> [ <code du système",
             "altimétrique> ] ]",
             "Les valeurs du type de coordonnée verticale en entrée sont : 1 (hauteur)",
             "ou 2 (altitude)."});
  out.block({"Avec -mode 0 (interactif) :",
             "Le type de coordonnée verticale indique quelle valeur est donnée : -alt 1",
             "demande la hauteur (option -he), -alt 2 l'altitude (option -H). Une valeur",
             "absente n'est jamais prise égale à 0 : -alt 1 sans -he, ou -alt 2 sans -H,",
             "est refusé ; -he avec -alt 2, ou -H avec -alt 1, aussi.",
             "En l'absence de l'option -alt, la coordonnée verticale n'est pas écrite, et",
             "une ligne d'avertissement le dit si -he ou -H est donnée."});
  out.block({"Dans les deux modes, une valeur verticale donnée (-he ou -H, ou la",
             "troisième valeur d'une ligne de fichier) entre dans le changement de",
             "système géodésique, même si -alt ne demande pas de l'écrire : un même point",
             "donne le même résultat dans les deux modes. Sans grille de géoïde, une",
             "altitude y tient lieu de hauteur."});
  out.block({"Avec -mode 1 (fichier) :",
             "Le type de coordonnée verticale n'est pas indiqué par cette option, mais",
             "par le format du fichier en entrée (option -f1). Il faut toutefois",
             "l'indiquer si l'on souhaite initialiser le système altimétrique.",
             "En cas de contradiction avec le format indiqué avec -f1, c'est cette",
             "dernière valeur qui est prise en compte. Cependant, il ne faut pas entrer 0",
             "après -alt. Pour des coordonnées cartésiennes, le type de coordonnée",
             "verticale est implicitement la hauteur ellipsoïdale."});
  out.block({"Les codes des systèmes altimétriques sont présents dans le fichier de données",
             "géodésiques, section REA.",
             "Leurs valeurs sont les suivantes pour les Antilles et la Guyane :"});
  catalogEntries(out, catalog.verticalSystems);
  out.block({"De plus, le référentiel altimétrique choisi doit être compatible avec le",
             "système géodésique en entrée ou celui en sortie. S'il ne l'est pas, aucune",
             "grille de géoïde ne donne l'autre valeur verticale : un point dont la sortie",
             "la demande n'est pas transformé (mode 0 : code de retour 2 ; mode 1 : ligne",
             "d'erreur), et un point dont la sortie ne montre que la valeur donnée est",
             "transformé avec un avertissement."});
  out.block({"Correspondance entre les codes des systèmes géodésiques",
             "et ceux des systèmes altimétriques pour les Antilles et la Guyane :"});
  for (const auto& [system, vertical] : systemVerticalPairs(catalog)) {
    out.line(formatted("\t%d\t%d", system, vertical));
  }
}

void writeGridFiles(UsageText& out) {
  out.block({"Les grilles de géoïde (lignes GR1D : fichier, système géodésique, systèmes",
             "altimétriques) et de changement de système géodésique (lignes GR3D :",
             "fichier, système en entrée, système en sortie) sont déclarées dans le",
             "fichier de données géodésiques. Formats lus, par extension :",
             "\t.mnt .bin\tgrilles TVD texte et binaires",
             "\t.gra .grd\tGravsoft, Surfer",
             "\t.gsb .gsa\tNTv2 binaire et texte",
             "\t.asc     \tESRI ascii (entiers, ou réels tels que les écrit GDAL)",
             "\t.egm .dis\tEGM, DIS",
             "\t.gtx     \tGTX (géoïde)",
             "\t.tif .tiff\tTIFF géodésique : une bande, géoïde ; décalages en latitude et en "
             "longitude, changement de système comme une NTv2",
             "Les grilles .gtx et .tif, et les .asc de réels, se décrivent elles-mêmes ;",
             "les autres ont besoin d'un en-tête XML (même nom, extension .xml).",
             "Exemples :",
             "\tGR1D grilles/egm96_15.gtx 979 1",
             "\tGR1D grilles/egm96_15.tif 979 1",
             "\tGR1D grilles/egm96_15.asc 979 1",
             "\tGR3D grilles/ntf_r93.tif 275 171"});
}

void writeCoordinateTypeOptions(UsageText& out) {
  out.heading("Types de coordonnées", kGroupMark);
  out.block({"-typcoor1 <type de coordonnées en entrée > [ <code de l'unité des coordonnées",
             " géographiques> < code du méridien origine> | <code de la projection> ]",
             "-typcoor2 <type de coordonnées en sortie > [ <code de l'unité des coordonnées",
             " géographiques> < code du méridien origine> | <code de la projection> ]",
             "Les valeurs du type de coordonnées sont : 1 (cartésiennes), 2",
             "(géographiques) ou 3 (planes).",
             "Si le type vaut 1, aucun autre code ne le suit."});
}

void writeUnits(UsageText& out) {
  out.block({"Valeurs des codes d'unité :"});
  for (const AngleUnitFormat& unit : angleUnits()) out.entry(numberOf(unit.code), unit.usageLabel);
  out.block({"Les formes condensées s'écrivent degrés, point, puis deux chiffres de",
             "minutes et les secondes : -61.293480 (unité 10) vaut -61 degrés 29 minutes",
             "34.80 secondes (unité 12 : -61.2958 vaut -61 degrés 29.58 minutes). Des",
             "minutes ou des secondes de 60 ou plus sont refusées (mode 0 : la demande ;",
             "mode 1 : la ligne)."});
  out.block({"Se reporter au fichier de données géodésiques pour connaître les",
             "associations référentiels géodésiques/unités utilisables."});
}

// Codes of units, meridians and projections as shipped for the Antilles and Guyane.
void writeShippedCodes(UsageText& out, const Catalog& catalog) {
  out.block({"Si le type vaut 2, il doit être suivi des codes de l'unité et du méridien",
             "origine, qui doivent être présents dans le fichier de données géodésiques,",
             "sections UNIT et LG0."});
  writeUnits(out);
  out.block({"Valeurs des codes des méridiens origines :"});
  out.entry(1, "Greenwich");
  out.block({"Si le type vaut 3, il doit être suivi du code de la projection, qui doit",
             "être présent dans le fichier de données géodésiques, section PRC."});
  out.block({"Les projections sont les suivantes pour les Antilles et la Guyane :"});
  catalogEntries(out, catalog.projections);
  out.block({"De plus, la projection doit être compatible avec le système géodésique.",
             "Correspondance entre les codes des systèmes géodésiques",
             "et ceux des projections pour les Antilles et la Guyane, avec le code EPSG",
             "du système projeté :"});
  for (const EpsgCode& code : catalog.epsgCodes) {
    if (code.projection == 0) continue;
    out.line(formatted("\t%d\t%d\tEPSG:%d", code.system, code.projection, code.epsg));
  }
}

// Codes of units, and the meridians and projections of the loaded catalog.
void writeCatalogCodes(UsageText& out, const Catalog& catalog) {
  out.block({"Si le type vaut 2, il doit être suivi des codes de l'unité et du méridien",
             "origine.", "Si le type vaut 3, il doit être suivi du code de la projection."});
  writeUnits(out);
  out.block({"Valeurs des codes des méridiens origines :"});
  catalogEntries(out, catalog.meridians);
  out.block({"Valeurs des codes des projections :"});
  catalogEntries(out, catalog.projections);
  if (catalog.epsgCodes.empty()) return;
  out.block({"Codes EPSG des systèmes géodésiques et des systèmes projetés (système,",
             "projection, nom EPSG) :"});
  for (const EpsgCode& code : catalog.epsgCodes) {
    out.line(code.projection == 0
                 ? formatted("\tEPSG:%d\t%d\t\t[%s]", code.epsg, code.system, code.name.c_str())
                 : formatted("\tEPSG:%d\t%d\t%d\t[%s]", code.epsg, code.system, code.projection,
                             code.name.c_str()));
  }
}

void writePointAndFileOptions(UsageText& out) {
  out.heading("Point du mode interactif", kGroupMark);
  out.block({"-x <x> -y <y> -z <z>", "Paramètres à utiliser avec -mode 0 -typcoor1 1.",
             "Les trois sont nécessaires : une coordonnée absente est refusée."});
  out.block({"-lon <longitude> -lat <latitude> [ -he <hauteur> ]",
             "Paramètres à utiliser avec -mode 0 -typcoor1 2.",
             "Les options -lon et -lat sont nécessaires : une coordonnée absente est",
             "refusée.",
             "La hauteur est nécessaire avec -alt 1, refusée avec -alt 2."});
  out.block({"-E <easting> -N <northing> [ -H <altitude> ]",
             "Paramètres à utiliser avec -mode 0 -typcoor1 3.",
             "Les options -E et -N sont nécessaires : une coordonnée absente est refusée.",
             "L'altitude est nécessaire avec -alt 2, refusée avec -alt 1."});
  out.block({"Une valeur numérique s'écrit en entier, avec un point décimal : une valeur",
             "telle que 61,5 ou 16.2x est refusée, et rien n'est transformé."});
  out.heading("Fichiers du mode fichier", kGroupMark);
  out.block({"-f1 <code du format du fichier> <fichier en entrée>",
             "-f2 <code du format du fichier> <fichier en sortie>",
             "Paramètres à utiliser avec -mode 1.",
             "Le nom des fichiers peut être mis entre guillemets ou non.",
             "Voici la liste des codes de format de fichier. Ces codes sont interprétés",
             "en fonction de la valeur de -typcoor1 et -typcoor2."});
  out.block({"Coordonnées cartésiennes :"});
  layoutEntries(out, CCoor::kCartesian);
  out.block({"Coordonnées géographiques :"});
  layoutEntries(out, CCoor::kGeographic);
  out.block({"Coordonnées planes :"});
  layoutEntries(out, CCoor::kProjected);
  out.block({"Une ligne du fichier en entrée donne les valeurs du format dans son ordre,",
             "séparées par des espaces ou des tabulations, avec un point décimal ; le nom",
             "est un mot sans espace. Chaque format a trois valeurs : une ligne sans sa",
             "hauteur ou son altitude est une ligne d'erreur. Une ligne dont le premier",
             "caractère est * est un commentaire, une ligne vide est ignorée. Exemple",
             "(format 2 des coordonnées géographiques) :",
             "BasseTerre      -61.72583000  15.99750000    -28.950"});
  out.block({"-csv",
             "Les deux fichiers sont des fichiers de tableur : champs séparés par ;",
             "(entre guillemets s'ils en contiennent, les guillemets doublés), virgule",
             "décimale, noms avec espaces et accents. La première ligne du fichier en",
             "entrée, si elle ne donne pas de point, est l'en-tête des colonnes et est",
             "passée. Le fichier en sortie commence par l'en-tête de ses colonnes, puis",
             "une ligne par point, dans l'ordre du fichier en entrée ; sa dernière",
             "colonne, Message, porte l'avertissement ou l'erreur du point (un point non",
             "transformé garde sa ligne, sans valeurs). Exemple (format 2) :",
             "Nom;Longitude;Latitude;Hauteur",
             "Basse Terre;-61,72583;15,9975;-28,95"});
  out.block({"-utf8",
             "Le fichier en sortie est écrit en UTF-8 au lieu de Windows-1252 (les",
             "accents des lignes d'avertissement, des noms de points et de l'en-tête)."});
}

// The examples and what this build prints for them, as a test checks: the
// point-mode results without -v carry no labels. The file-mode example reads
// its input from the working directory: it is run from the program directory.
void writeExamples(UsageText& out, const std::string& program) {
  const char* name = program.c_str();
  out.heading("Quelques exemples", kPartMark);
  out.block({"Ligne de commande :"});
  out.line(formatted(
      ">%s -init \"LorviANT.ini\" -mode 0 -type 1 -sys2 915 -sys1 643", name));
  out.line("-typcoor2 2 2 1 -typcoor1 3 920 -E 657349.300 -N 1798516.672 -H 15.082 -alt 2 6");
  out.line("Résultat (longitude, latitude, hauteur, altitude) :");
  out.line("> -61.52753671 16.26230511 -26.423 15.082");
  out.block({"Ligne de commande :"});
  out.line(formatted(
      ">%s -init \"LorviANT.ini\" -mode 0 -type 1 -sys2 643 -sys1 643", name));
  out.line("-typcoor1 2 2 1 -typcoor2 3 920 -lon -61.18920447 -lat 16.24962344 -he -27.310 "
           "-alt 1 6 -v");
  out.line("Résultat (après le compte rendu de -v) :");
  out.line("> E=693524.850 N=1797403.586 he=-27.310 alt=15.250");
  out.block({"Ligne de commande :"});
  out.line(formatted(">%s -init \"LorviANT.ini\" -mode 0 -type 1 -sys1 EPSG:5490", name));
  out.line("-sys2 EPSG:5489 -typcoor2 2 2 1 -E 657349.300 -N 1798516.672");
  out.line("Résultat :");
  out.line("> -61.52753102 16.26230439");
  out.block({"Ligne de commande :"});
  out.line(formatted(
      ">%s -init \"LorviANT.ini\" -mode 1 -type 1 -sys1 915 -sys2 915", name));
  out.line("-alt 1 6 -typcoor2 3 920 -typcoor1 2 2 1 -f1 2 \"Exemples/TestRGAF09.txt\" -f2 1");
  out.line("\"Exemples/Resultat_RGAF09_u20.txt\"");
  out.block({"Les altitudes des exemples viennent des grilles de géoïde de démonstration",
             "livrées avec Lorvi ; le quatrième exemple s'exécute depuis le répertoire",
             "du programme, qui contient le dossier Exemples."});
}

void writeExitStatuses(UsageText& out) {
  out.heading("Codes de retour", kPartMark);
  out.line("");
  out.line("\t0\tdemande traitée ; en mode fichier, les problèmes de chaque point sont "
           "signalés dans le fichier en sortie (et dans le bilan avec -v).");
  out.line("\t1\tle programme n'a pas pu démarrer (fichiers de messages, fichier "
           "d'initialisation, fichier de données géodésiques, fichier des codes EPSG, grilles).");
  out.line("\t2\tdemande refusée (option inconnue, valeur numérique invalide, paramètre "
           "absent ou inconnu, code EPSG inconnu, fichiers de coordonnées) ou, en mode "
           "interactif, point qui n'a pas pu être transformé.");
  out.line("\t3\ten mode fichier, le fichier en sortie est complet mais certains points "
           "n'ont pas pu être transformés (lignes d'erreur) ; leur nombre et les numéros de "
           "leurs premières lignes en entrée sont écrits sur la sortie d'erreur (dans le bilan "
           "avec -v).");
  out.line("\t4\terreur de lecture ou d'écriture (disque plein, tube fermé, fichier "
           "illisible) : le fichier en sortie n'est pas produit, celui qui portait déjà ce nom "
           "reste tel qu'il était.");
  out.block({"Les erreurs et les avertissements sont écrits sur la sortie d'erreur ; la",
             "sortie standard ne porte que les résultats et, avec -v, le compte rendu."});
}

}  // namespace

std::string usageProgramName(const std::vector<std::string>& arguments) {
  std::string name = arguments.empty() ? std::string() : arguments.front();
  size_t separator = name.find_last_of("\\/");
  if (separator != std::string::npos) name.erase(0, separator + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

bool CLorviApp::writeUsage(const std::string& fileName, bool withCatalog) const {
  DocumentationFile file(fileName);
  if (!file.isOpen()) return false;
  UsageText out;
  const std::string program = usageProgramName(arguments);
  // Without -init, the code lists are those of the data files shipped
  // beside the program; with it, those of the loaded catalog.
  Catalog shipped;
  if (!withCatalog && !readShippedCatalog(programDirectory, shipped)) {
    shipped = Catalog();
    reportFileNotOpened(programDirectory + kShippedDataFile);
  }
  const Catalog& lists = withCatalog ? catalog : shipped;
  writeHeading(out, program);
  writeGeneralOptions(out);
  writeSystemOptions(out, lists);
  writeVerticalOptions(out, lists);
  writeGridFiles(out);
  writeCoordinateTypeOptions(out);
  if (withCatalog) {
    writeCatalogCodes(out, catalog);
  } else {
    writeShippedCodes(out, lists);
  }
  writePointAndFileOptions(out);
  writeExamples(out, program);
  writeExitStatuses(out);
  return file.write(out.text());
}

}  // namespace lorvi
