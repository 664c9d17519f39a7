#pragma once
// Broadphase of the physics layer: a uniform grid over the ground plane (x and z; the
// battlefield is a long, flat lane, so height is left to the bounds and exact tests). An
// entry sits in every cell its bounds cover; an entry wider than kMaxSpan cells (the
// ground, long walls) goes to a short list of large entries that every search visits
// instead. Each cell keeps a compact copy of its members' bounds, layer and owner, in
// creation order, so a search reads contiguous memory, finds an entry's later neighbours
// right after its own copy, and touches an entry only once it may pair and its bounds
// meet. Only a moved entry touches the grid, and only its own cells.
//
// The grid only proposes candidates: callers test shapes themselves, and sort what they
// keep (the order of candidates follows insertions and removals, never addresses, but it
// is not an order anyone should report). It never owns its entries.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/Math.h"

namespace engine::detail {

// What the grid keeps on each collider.
struct GridEntry {
  bool inGrid = false;  // beside the bounds: every refresh reads it, every move the bounds
  bool large = false;
  Vec3 min, max;       // bounds, widened by the contact slop
  uint64_t order = 0;  // creation order, for the caller's "later entries only"
  const void* owner = nullptr;  // entries of one owner never pair
  uint32_t layerBit = 1;        // 1 << layer, for the caller's layer filter
  uint32_t flags = 0;           // the caller's own, for what a ray may skip
  int x0 = 0, z0 = 0, x1 = -1, z1 = -1;  // cells covered (small entries)
  int listIndex = -1;  // place in the small or the large list
  uint32_t stamp = 0;  // last search that reported it
  struct Place {
    int32_t cell, slot;
  };
  static constexpr int kMaxCells = 16;
  int placeCount = 0;       // beside the first places: a search reads them together
  Place places[kMaxCells];  // where its copies sit (small entries)
};

class ColliderGrid {
 public:
  static constexpr float kCellSize = 2.0f;
  static constexpr int kMaxSpan = 4;  // cells per axis; kMaxSpan² <= GridEntry::kMaxCells
  static_assert(kMaxSpan * kMaxSpan <= GridEntry::kMaxCells);

  void Insert(GridEntry* e);
  // After its bounds changed. Inline where it stays in its cells (a walker's usual step):
  // only its copies there take the new bounds.
  void Move(GridEntry* e) {
    int x0, z0, x1, z1;
    if (e->inGrid && !e->large && Range(e->min, e->max, x0, z0, x1, z1) && x0 == e->x0 && z0 == e->z0 &&
        x1 == e->x1 && z1 == e->z1) {
      for (int k = 0; k < e->placeCount; ++k) {
        Cell& cell = cells_[static_cast<size_t>(e->places[k].cell)];
        cell.layers |= e->layerBit;
        Slot& s = cell.members[static_cast<size_t>(e->places[k].slot)];
        s.min = e->min;
        s.max = e->max;
        s.layerBit = e->layerBit;
        s.flags = e->flags;
      }
      return;
    }
    MoveAcross(e);
  }
  void Remove(GridEntry* e);
  void Clear();

  size_t cellCount() const { return cells_.size(); }

  // Every small entry created after the small entry `e`, of another owner and of a layer
  // in `layers` (a mask of layer bits), that shares a cell with it and whose bounds meet
  // its bounds, each once.
  template <class F>
  void ForLaterNeighbours(const GridEntry& e, uint32_t layers, F&& f) const {
    for (int k = 0; k < e.placeCount; ++k) {
      const Cell& cell = cells_[static_cast<size_t>(e.places[k].cell)];
      if (!(cell.layers & layers)) continue;
      // Members stand in creation order: the later ones follow e's own copy.
      const Slot* m = cell.members.data() + e.places[k].slot + 1;
      const Slot* end = cell.members.data() + cell.members.size();
      for (; m != end; ++m) {
        if (!(m->layerBit & layers) || !Meet(*m, e.min, e.max)) continue;
        GridEntry* o = m->entry;
        if (o->owner == e.owner) continue;
        // A pair that shares several cells is proposed in the first of them only.
        if ((o->x0 > e.x0 ? o->x0 : e.x0) != cell.x || (o->z0 > e.z0 ? o->z0 : e.z0) != cell.z) continue;
        f(o);
      }
    }
  }

  // Every large entry of another owner and of a layer in `layers` whose bounds meet e's
  // bounds, each once: to `later` those created after e, to `earlier` those before.
  template <class Later, class Earlier>
  void ForLarge(const GridEntry& e, uint32_t layers, Later&& later, Earlier&& earlier) const {
    if (!(largeLayers_ & layers)) return;
    for (const Slot& m : large_) {
      if (!(m.layerBit & layers) || !Meet(m, e.min, e.max) || m.entry->owner == e.owner) continue;
      if (m.entry->order > e.order)
        later(m.entry);
      else if (m.entry->order < e.order)
        earlier(m.entry);
    }
  }
  template <class F>
  void ForLaterLarge(const GridEntry& e, uint32_t layers, F&& f) const {
    ForLarge(e, layers, f, [](GridEntry*) {});
  }

  // Every entry whose bounds meet the box, each once.
  template <class F>
  void ForBox(Vec3 mn, Vec3 mx, F&& f) {
    const uint32_t s = NextStamp();
    int x0, z0, x1, z1;
    if (!Range(mn, mx, x0, z0, x1, z1) || Span(x0, x1) * Span(z0, z1) > static_cast<double>(small_.size())) {
      for (GridEntry* m : small_)
        if (m->min.x <= mx.x && mn.x <= m->max.x && m->min.y <= mx.y && mn.y <= m->max.y && m->min.z <= mx.z &&
            mn.z <= m->max.z)
          f(m);
    } else {
      for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
          const int c = Find(x, z);
          if (c < 0) continue;
          for (const Slot& m : cells_[static_cast<size_t>(c)].members)
            if (Meet(m, mn, mx) && m.entry->stamp != s) {
              m.entry->stamp = s;
              f(m.entry);
            }
        }
    }
    for (const Slot& m : large_)
      if (Meet(m, mn, mx)) f(m.entry);
  }

  // Every entry of a layer in `layers` and with none of `skipFlags` whose bounds the
  // segment from `o` along the unit `d` over `length` crosses, each once.
  template <class F>
  void ForRay(Vec3 o, Vec3 d, float length, uint32_t layers, uint32_t skipFlags, F&& f) {
    auto wanted = [&](uint32_t layerBit, uint32_t flags) { return (layerBit & layers) && !(flags & skipFlags); };
    const uint32_t s = NextStamp();
    const Vec3 end = o + d * length;
    const Vec3 inv{d.x != 0 ? 1.0f / d.x : 0.0f, d.y != 0 ? 1.0f / d.y : 0.0f, d.z != 0 ? 1.0f / d.z : 0.0f};
    auto crosses = [&](Vec3 mn, Vec3 mx) { return SegmentMeets(o, d, inv, length, mn, mx); };
    int x = 0, z = 0, ex = 0, ez = 0;
    if (!CellOf(o.x, x) || !CellOf(o.z, z) || !CellOf(end.x, ex) || !CellOf(end.z, ez) ||
        Span(x, ex) + Span(z, ez) > static_cast<double>(small_.size())) {
      for (GridEntry* m : small_)
        if (wanted(m->layerBit, m->flags) && crosses(m->min, m->max)) f(m);
    } else {
      // Walk the cells in the order the ray enters them; near a corner it may step
      // either way first, which the widened bounds make harmless.
      const int sx = ex > x ? 1 : -1, sz = ez > z ? 1 : -1;
      const float big = 3.0e38f;
      float tx = d.x != 0 ? ((static_cast<float>(x + (sx > 0)) * kCellSize) - o.x) * inv.x : big;
      float tz = d.z != 0 ? ((static_cast<float>(z + (sz > 0)) * kCellSize) - o.z) * inv.z : big;
      const float dtx = d.x != 0 ? kCellSize * std::fabs(inv.x) : big;
      const float dtz = d.z != 0 ? kCellSize * std::fabs(inv.z) : big;
      for (;;) {
        const int c = Find(x, z);
        if (c >= 0 && (cells_[static_cast<size_t>(c)].layers & layers))
          for (const Slot& m : cells_[static_cast<size_t>(c)].members)
            if (wanted(m.layerBit, m.flags) && crosses(m.min, m.max) && m.entry->stamp != s) {
              m.entry->stamp = s;
              f(m.entry);
            }
        if (x == ex && z == ez) break;
        if (z == ez || (x != ex && tx < tz)) {
          x += sx;
          tx += dtx;
        } else {
          z += sz;
          tz += dtz;
        }
      }
    }
    for (const Slot& m : large_)
      if (wanted(m.layerBit, m.flags) && crosses(m.min, m.max)) f(m.entry);
  }

  // Slab test of the segment against the box, by which a ray walk proposes its candidates;
  // `inv` holds 1 / d per axis (0 where d is 0).
  static bool SegmentMeets(Vec3 o, Vec3 d, Vec3 inv, float length, Vec3 mn, Vec3 mx) {
    float t0 = 0, t1 = length;
    if (!Slab(o.x, d.x, inv.x, mn.x, mx.x, t0, t1) || !Slab(o.z, d.z, inv.z, mn.z, mx.z, t0, t1)) return false;
    return Slab(o.y, d.y, inv.y, mn.y, mx.y, t0, t1);
  }
  static bool Slab(float o, float d, float inv, float lo, float hi, float& t0, float& t1) {
    if (d == 0) return o >= lo && o <= hi;
    float a = (lo - o) * inv, b = (hi - o) * inv;
    if (a > b) {
      const float t = a;
      a = b;
      b = t;
    }
    if (a > t0) t0 = a;
    if (b < t1) t1 = b;
    return t0 <= t1;
  }

 private:
  // An entry's copy in a cell (or in the large list): what a search tests first. The rest
  // (owner, order, cells) is read off the entry once its bounds meet, so a crowded cell
  // takes few cache lines to scan.
  struct Slot {
    Vec3 min, max;
    uint32_t layerBit;
    uint32_t flags;
    GridEntry* entry;
  };
  struct Cell {
    int64_t key = 0;
    int x = 0, z = 0;
    uint32_t layers = 0;  // at least every member's layer bit: a search for none skips the cell
    std::vector<Slot> members;
  };

  static bool Meet(const Slot& m, Vec3 mn, Vec3 mx) {
    return m.min.x <= mx.x && mn.x <= m.max.x && m.min.z <= mx.z && mn.z <= m.max.z && m.min.y <= mx.y &&
           mn.y <= m.max.y;
  }
  static Slot SlotOf(GridEntry* e) {
    return Slot{e->min, e->max, e->layerBit, e->flags, e};
  }
  static void SetSlot(GridEntry* e, int32_t cell, size_t slot);
  // Cells beyond this are not worth a cell of their own: such an entry is simply large.
  static constexpr float kMaxCoordinate = 1.0e8f;
  // Every move asks for its cells: kept inline.
  static bool CellOf(float v, int& out) {
    if (!(std::fabs(v) < kMaxCoordinate)) return false;  // also false for NaN
    const float f = v * (1.0f / kCellSize);
    int i = static_cast<int>(f);
    if (static_cast<float>(i) > f) --i;  // towards minus infinity
    out = i;
    return true;
  }
  static bool Range(Vec3 mn, Vec3 mx, int& x0, int& z0, int& x1, int& z1) {
    return CellOf(mn.x, x0) && CellOf(mn.z, z0) && CellOf(mx.x, x1) && CellOf(mx.z, z1) && x0 <= x1 && z0 <= z1;
  }
  static double Span(int a, int b) { return static_cast<double>(a > b ? a - b : b - a) + 1.0; }
  static int64_t Key(int x, int z) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z));
  }
  int Find(int x, int z) const;
  int FindOrAdd(int x, int z);
  int32_t AddToCell(int cell, const Slot& slot);  // its slot there
  void RemoveFromCell(GridEntry::Place p);
  void AddToCells(GridEntry* e);
  void RemoveFromCells(GridEntry* e);
  void ShiftCells(GridEntry* e, int x0, int z0, int x1, int z1);
  void MoveAcross(GridEntry* e);  // Move, when it leaves a cell or was not small
  void Rehash(size_t tableSize);
  void DropEmptyCells();
  uint32_t NextStamp();

  std::vector<Cell> cells_;
  std::vector<std::vector<Slot>> spare_;  // member storage of emptied cells, for new ones
  std::vector<int32_t> table_;  // open addressing: index into cells_, or -1
  size_t emptyCells_ = 0;
  std::vector<GridEntry*> small_;
  std::vector<Slot> large_;
  uint32_t largeLayers_ = 0;  // as Cell::layers, for the large entries
  uint32_t stamp_ = 0;
};

}  // namespace engine::detail
