// The grids of the pipeline of one point: the choice of the geoid grid and of
// the datum-shift grid of the catalog that cover the point, installed in the
// engine context and opened there. Every use of grids by the engine is
// here, apart from their interpolation in the conversion.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "engine/engine_context.h"
#include "engine/transformation_choices.h"

namespace lorvi {

// What the grid selection of one run keeps from point to point: the headers
// of the catalog's grids, read once (a grid file does not change while the
// engine runs, and every point examines every candidate), the candidates of
// the run's systems, and room for the point placed towards a grid's system.
// One holder serves one catalog, which does not change while it is used.
class GridCandidates {
 public:
  // Called before a grid file is opened (opening may end the process).
  std::function<void()> beforeOpening;

  // The header and extent of the grid `fileName`, opened header-only from the
  // program directory of `context` on first use. `entry` is the position of
  // the grid in the catalog's list: at every later point the header is found
  // there, without a search by name.
  const CGrille1D& geoidHeader(const EngineContext& context, size_t entry,
                               const std::string& fileName);
  const CGrille3D& shiftHeader(const EngineContext& context, size_t entry,
                               const std::string& fileName);
  void announceOpening() const;

  // `source` placed towards `target` for entering a grid given there (see
  // TransformationChoices::placedTowards); nullptr when no transformation of
  // `kind` leads there. Its cartesian form is made in room kept from point
  // to point: a point built afresh at every request costs more than placing it.
  const CCoor* placeTowards(TransformationChoices& choices, const CCoor& source,
                            const CReg* target, int kind);

  // The positions in `entries` (the catalog's geoid grids) of the grids of
  // vertical system `vertical` given in system `source` or `result`: a run
  // asks for one combination at every point, and it is found once.
  const std::vector<size_t>& geoidEntries(const std::vector<GeoidGridEntry>& entries, int vertical,
                                          int source, int result);

 private:
  struct GeoidEntries {
    int vertical;
    int source;
    int result;
    std::vector<size_t> positions;
  };

  template <class Grid>
  const Grid& header(const EngineContext& context, std::map<std::string, Grid>& headers,
                     std::vector<const Grid*>& byEntry, size_t entry, const std::string& fileName);

  // Headers by file name (two entries may name one file), and by entry.
  std::map<std::string, CGrille1D> geoidHeaders_;
  std::map<std::string, CGrille3D> shiftHeaders_;
  std::vector<const CGrille1D*> geoidByEntry_;
  std::vector<const CGrille3D*> shiftByEntry_;
  std::deque<GeoidEntries> geoidEntries_;  // a deque: the lists handed out stay valid
  CCoor cartesian_;
};

// The grids are those that the catalog of `choices` lists; the installed
// ones are those of `context`.

// What a grid selection found; a missing transformation is the conversion
// status kNoTransformation (600).
enum GridSelection : int {
  kGridCovers = 1,          // a grid covers the point (or no grid is needed)
  kNoGridCovers = 0,        // grids are listed, none covers the point
  kNoGridListed = -1,       // no grid is listed for the point
  kNoVerticalForGrid = -2,  // the point has no vertical system or vertical type
};

// Installs the geoid grid of the point's vertical system that covers it.
// Returns 1 covered, 0 candidates but none covers it, -1 no candidate, -2 no
// vertical system or vertical type, 600 a transformation is missing. Sets
// `status` to "OK" for every result but 600.
int selectGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                    CCoor& source, CCoor& result, std::string& status, GridCandidates& candidates);
int selectGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                    CCoor& source, CCoor& result, std::string& status);
// Installs the datum-shift grid that covers `source` on its way to `target`.
// Returns 1 covered (or same systems), 0 none covers it, 600 a
// transformation is missing.
int selectShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                    const CSysCoor& target, GridCandidates& candidates);
int selectShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                    const CSysCoor& target);

// Installs and opens the datum-shift grid that covers `source` on its way
// to `target`; false when no grid of the catalog covers it.
bool installShiftGrid(TransformationChoices& choices, EngineContext& context, const CCoor& source,
                      const CSysCoor& target, GridCandidates& candidates);

// Installs and opens the geoid grid that covers the point. A status that
// still holds the initial text `initialStatus` becomes "OK"; any other
// status (a read failure, a missing shift grid) is kept. Returns the result
// of selectGeoidGrid.
int installGeoidGrid(TransformationChoices& choices, EngineContext& context, int transfoType,
                     CCoor& source, CCoor& result, std::string& status,
                     const std::string& initialStatus, GridCandidates& candidates);

}  // namespace lorvi
