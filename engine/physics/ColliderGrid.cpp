#include "engine/physics/ColliderGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::detail {

namespace {
// Room a cell's storage starts with: a crowded cell holds about this many.
constexpr size_t kCellRoom = 32;
// Empty cells are kept (an entry walking back and forth reuses them) until they
// outnumber this many and three quarters of all cells.
constexpr size_t kKeptEmptyCells = 4096;

// Every bit of both coordinates reaches the low bits: the field is a long lane, so many
// cells share their z and differ in x alone (a hash that drops x chains them all).
size_t HashKey(int64_t key, size_t mask) {
  uint64_t h = static_cast<uint64_t>(key);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  h ^= h >> 33;
  return static_cast<size_t>(h) & mask;
}
}  // namespace

uint32_t ColliderGrid::NextStamp() {
  if (++stamp_ == 0) {
    for (GridEntry* e : small_) e->stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

int ColliderGrid::Find(int x, int z) const {
  if (table_.empty()) return -1;
  const int64_t key = Key(x, z);
  const size_t mask = table_.size() - 1;
  for (size_t i = HashKey(key, mask);; i = (i + 1) & mask) {
    const int32_t c = table_[i];
    if (c < 0) return -1;
    if (cells_[static_cast<size_t>(c)].key == key) return c;
  }
}

void ColliderGrid::Rehash(size_t tableSize) {
  table_.assign(tableSize, -1);
  const size_t mask = tableSize - 1;
  for (size_t c = 0; c < cells_.size(); ++c) {
    size_t i = HashKey(cells_[c].key, mask);
    while (table_[i] >= 0) i = (i + 1) & mask;
    table_[i] = static_cast<int32_t>(c);
  }
}

int ColliderGrid::FindOrAdd(int x, int z) {
  if (const int c = Find(x, z); c >= 0) return c;
  if ((cells_.size() + 1) * 2 > table_.size()) Rehash(std::max<size_t>(64, table_.size() * 2));
  const int64_t key = Key(x, z);
  const size_t mask = table_.size() - 1;
  size_t i = HashKey(key, mask);
  while (table_[i] >= 0) i = (i + 1) & mask;
  table_[i] = static_cast<int32_t>(cells_.size());
  Cell cell;
  cell.key = key;
  cell.x = x;
  cell.z = z;
  cells_.push_back(std::move(cell));
  ++emptyCells_;
  return table_[i];
}

void ColliderGrid::SetSlot(GridEntry* e, int32_t cell, size_t slot) {
  for (int j = 0; j < e->placeCount; ++j)
    if (e->places[j].cell == cell) {
      e->places[j].slot = static_cast<int32_t>(slot);
      return;
    }
}

int32_t ColliderGrid::AddToCell(int c, const Slot& slot) {
  auto& members = cells_[static_cast<size_t>(c)].members;
  if (members.empty()) {
    --emptyCells_;
    // A cell met for the first time takes the storage an emptied one gave back, or
    // room for a crowd, so a crowd on the move settles into storage it already has.
    if (members.capacity() == 0) {
      if (!spare_.empty()) {
        members.swap(spare_.back());
        spare_.pop_back();
      } else {
        members.reserve(kCellRoom);
      }
    }
  }
  // In creation order; a walker mostly meets older entries, so look from the end.
  size_t at = members.size();
  while (at > 0 && members[at - 1].entry->order > slot.entry->order) --at;
  members.insert(members.begin() + static_cast<std::ptrdiff_t>(at), slot);
  cells_[static_cast<size_t>(c)].layers |= slot.layerBit;
  for (size_t j = at + 1; j < members.size(); ++j) SetSlot(members[j].entry, c, j);
  return static_cast<int32_t>(at);
}

void ColliderGrid::RemoveFromCell(GridEntry::Place p) {
  Cell& cell = cells_[static_cast<size_t>(p.cell)];
  auto& members = cell.members;
  members.erase(members.begin() + p.slot);
  cell.layers = 0;
  for (size_t j = 0; j < members.size(); ++j) cell.layers |= members[j].layerBit;
  for (size_t j = static_cast<size_t>(p.slot); j < members.size(); ++j) SetSlot(members[j].entry, p.cell, j);
  if (members.empty()) {
    ++emptyCells_;
    // A walking crowd leaves cells behind and enters new ones: the storage moves with it.
    spare_.emplace_back();
    spare_.back().swap(members);
  }
}

void ColliderGrid::AddToCells(GridEntry* e) {
  e->placeCount = 0;
  const Slot slot = SlotOf(e);
  for (int x = e->x0; x <= e->x1; ++x)
    for (int z = e->z0; z <= e->z1; ++z) {
      const int c = FindOrAdd(x, z);
      e->places[e->placeCount++] = {c, AddToCell(c, slot)};
    }
}

void ColliderGrid::RemoveFromCells(GridEntry* e) {
  for (int k = 0; k < e->placeCount; ++k) RemoveFromCell(e->places[k]);
  e->placeCount = 0;
}

void ColliderGrid::DropEmptyCells() {
  if (emptyCells_ < kKeptEmptyCells || emptyCells_ * 4 < cells_.size() * 3) return;
  std::vector<int32_t> remap(cells_.size(), -1);
  std::vector<Cell> kept;
  kept.reserve(cells_.size() - emptyCells_);
  for (size_t c = 0; c < cells_.size(); ++c)
    if (!cells_[c].members.empty()) {
      remap[c] = static_cast<int32_t>(kept.size());
      kept.push_back(std::move(cells_[c]));
    }
  cells_.swap(kept);
  emptyCells_ = 0;
  for (GridEntry* e : small_)
    for (int k = 0; k < e->placeCount; ++k) e->places[k].cell = remap[static_cast<size_t>(e->places[k].cell)];
  size_t size = 64;
  while (size < cells_.size() * 2 + 2) size *= 2;
  Rehash(size);
}

void ColliderGrid::Insert(GridEntry* e) {
  if (e->inGrid) return;
  e->inGrid = true;
  const bool small = Range(e->min, e->max, e->x0, e->z0, e->x1, e->z1) && e->x1 - e->x0 < kMaxSpan &&
                     e->z1 - e->z0 < kMaxSpan;
  e->large = !small;
  if (small) {
    e->listIndex = static_cast<int>(small_.size());
    small_.push_back(e);
    AddToCells(e);
  } else {
    e->placeCount = 0;
    e->listIndex = static_cast<int>(large_.size());
    large_.push_back(SlotOf(e));
    largeLayers_ |= e->layerBit;
  }
}

void ColliderGrid::Remove(GridEntry* e) {
  if (!e->inGrid) return;
  const size_t i = static_cast<size_t>(e->listIndex);
  if (e->large) {
    large_[i] = large_.back();
    large_[i].entry->listIndex = static_cast<int>(i);
    large_.pop_back();
    largeLayers_ = 0;
    for (const Slot& s : large_) largeLayers_ |= s.layerBit;
  } else {
    small_[i] = small_.back();
    small_[i]->listIndex = static_cast<int>(i);
    small_.pop_back();
    RemoveFromCells(e);
  }
  e->inGrid = false;
  e->listIndex = -1;
  DropEmptyCells();
}

void ColliderGrid::MoveAcross(GridEntry* e) {
  if (!e->inGrid) return Insert(e);
  int x0, z0, x1, z1;
  const bool small = Range(e->min, e->max, x0, z0, x1, z1) && x1 - x0 < kMaxSpan && z1 - z0 < kMaxSpan;
  if (!small && e->large) {
    largeLayers_ |= e->layerBit;
    Slot& s = large_[static_cast<size_t>(e->listIndex)];
    s.min = e->min;
    s.max = e->max;
    s.layerBit = e->layerBit;
    s.flags = e->flags;
    return;
  }
  if (small && !e->large) {
    ShiftCells(e, x0, z0, x1, z1);
    return;
  }
  Remove(e);
  Insert(e);
}

void ColliderGrid::ShiftCells(GridEntry* e, int x0, int z0, int x1, int z1) {
  // What taking it out and putting it back in would leave, touching only the cells it
  // left and the ones it came to: last in the small list, its places in cell order.
  const size_t i = static_cast<size_t>(e->listIndex);
  GridEntry* last = small_.back();
  small_[i] = last;
  last->listIndex = static_cast<int>(i);
  small_.back() = e;
  e->listIndex = static_cast<int>(small_.size() - 1);
  const int ox0 = e->x0, oz0 = e->z0, ox1 = e->x1, oz1 = e->z1;
  auto inOld = [&](int x, int z) { return x >= ox0 && x <= ox1 && z >= oz0 && z <= oz1; };
  const int oldRows = oz1 - oz0 + 1;
  for (int x = ox0; x <= ox1; ++x)
    for (int z = oz0; z <= oz1; ++z)
      if (x < x0 || x > x1 || z < z0 || z > z1) RemoveFromCell(e->places[(x - ox0) * oldRows + (z - oz0)]);
  e->x0 = x0, e->z0 = z0, e->x1 = x1, e->z1 = z1;
  const Slot slot = SlotOf(e);
  GridEntry::Place places[GridEntry::kMaxCells];
  int count = 0;
  for (int x = x0; x <= x1; ++x)
    for (int z = z0; z <= z1; ++z) {
      if (inOld(x, z)) {
        // Read now: adding it to a cell before moves no slot of its own.
        const GridEntry::Place p = e->places[(x - ox0) * oldRows + (z - oz0)];
        Cell& cell = cells_[static_cast<size_t>(p.cell)];
        cell.members[static_cast<size_t>(p.slot)] = slot;
        cell.layers |= slot.layerBit;
        places[count++] = p;
      } else {
        const int c = FindOrAdd(x, z);
        places[count++] = {c, AddToCell(c, slot)};
      }
    }
  std::copy(places, places + count, e->places);
  e->placeCount = count;
  DropEmptyCells();
}

void ColliderGrid::Clear() {
  for (GridEntry* e : small_) e->inGrid = false;
  for (Slot& s : large_) s.entry->inGrid = false;
  small_.clear();
  large_.clear();
  largeLayers_ = 0;
  cells_.clear();
  spare_.clear();
  table_.clear();
  emptyCells_ = 0;
}

}  // namespace engine::detail
