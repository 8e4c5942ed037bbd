// The grids of one request and the choice, at every point, of the grid that
// covers it. Every grid of the catalog that a point of the request may need
// is opened, mapped and checked once, before the first point: a grid that
// cannot be used is then a start-up failure that names it, never a point
// converted without it. During the run the grids are only read, by every
// thread at once.
//
// Coverage is decided where a grid is read, so that a grid never gives a
// value at a position other than the one it was found to cover:
// - a geoid grid given in the source system, at the source position; one
//   given in the result system, at the position the datum change reached;
// - a datum-shift grid of latitude and longitude offsets (NTv2, Geodetic
//   TIFF, any grid whose values are seconds of arc), at the source position,
//   in either direction (the inverse is iterated from there);
// - a datum-shift grid of translations in the program's own formats (TVD), at
//   the position where the pair's three-parameter transformation places the
//   point, in either direction.
// Among the grids that cover a point the finest wins (a geoid grid by its
// latitude step; a datum-shift grid when either step is smaller), and the
// first listed among equal ones.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog.h"
#include "grid/grid.h"
#include "text/message_resources.h"

namespace lorvi {

// What a request asks of the grids: its two systems, the vertical system and
// type of its points, and whether its datum change is made by grids.
struct GridRequest {
  int sourceSystem = 0;
  int resultSystem = 0;
  int verticalSystem = 0;  // 0: none
  VerticalType verticalType = VerticalType::kNone;
  bool shiftGrids = false;
};

// One catalog entry's grid, open for reading values.
struct PreparedGrid {
  std::shared_ptr<const CGrille> grid;
  // Geoid grids: the geodetic system the grid is given in.
  const CReg* system = nullptr;
  // Datum-shift grids: read in the entry's own direction (from the request's
  // source system to its result system); otherwise inverted.
  bool leadsToResult = true;
  // The position of the entry in the catalog's list: the first listed wins
  // among equal grids.
  size_t order = 0;
};

// How the geoid served a point.
enum class GeoidUse {
  kNotAsked,   // the point has no vertical system or no vertical value
  kNoneListed, // the catalog lists no geoid grid of its vertical system here
  kNoneCovers, // grids are listed, none covers the point
  kApplied,    // a grid gave the undulation
};

class RequestGrids {
 public:
  RequestGrids() = default;
  // Grids already open: the geoid grids of the point's vertical system (its
  // vertical value asked when `geoidAsked`) and the datum-shift grids.
  RequestGrids(std::vector<PreparedGrid> geoids, std::vector<PreparedGrid> shifts,
               bool geoidAsked)
      : geoids_(std::move(geoids)), shifts_(std::move(shifts)), geoidAsked_(geoidAsked) {}

  // Opens every grid that `request` may use for its values, from
  // `programDirectory`, what the openings say going to `notices`. Returns the
  // message of the first grid that cannot be used (naming it, with the
  // system's reason where there is one, its own words taken from `messages`),
  // empty when every grid is ready.
  std::string prepare(const Catalog& catalog, const std::string& programDirectory,
                      bool gridLoading, const GridRequest& request,
                      const MessageTable& messages, const grid::Notices& notices);

  // True when geoid grids of the request's vertical system are listed for
  // its source or its result system.
  bool geoidsListed() const { return !geoids_.empty(); }
  bool geoidAsked() const { return geoidAsked_; }
  // The finest geoid grid given in `system` that covers the position
  // (decimal degrees); nullptr when none does.
  const PreparedGrid* geoidAt(const CReg* system, double longitude, double latitude) const;
  // True when `a` is preferred to `b` for a point that both cover.
  bool geoidPreferred(const PreparedGrid& a, const PreparedGrid& b) const;

  // The datum-shift grids of the request, in catalog order.
  const std::vector<PreparedGrid>& shiftGrids() const { return shifts_; }

 private:
  std::vector<PreparedGrid> geoids_;
  std::vector<PreparedGrid> shifts_;
  bool geoidAsked_ = false;
};

// True when the datum-shift grid `later`, listed after `earlier`, takes its
// place for a point that both cover.
bool laterShiftGridIsFiner(const CGrille& earlier, const CGrille& later);

// True when the extent of `grid` holds the position (in angle unit `unit`,
// with the tolerance of an edge's rounding).
bool gridCovers(const CGrille& grid, double longitude, double latitude, AngleUnit unit);

// True when a datum-shift grid is read at the source position: a grid of
// latitude and longitude offsets (also as the binary cache of an NTv2 text
// grid), or of translations in another format than the program's own, whose
// translations are read at the position the three-parameter transformation
// reaches.
bool readsAtSourcePosition(const CGrille& grid);

}  // namespace lorvi
