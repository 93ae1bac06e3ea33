/*
 * Keeps one map cell's ground and upper layers, each with a world object, a sprite list and an
 * optional group, plus a pooled render list of sprite layers sorted by z. Edits either append one
 * object's layers to that list or rebuild it from both layers' sprites. Rebuilds triggered by
 * turns and zooms wait until the list is read: FreshenRenderList compares the cell's generations
 * with the static ones and skips turn-only changes for turn-free lists. Visibility and sound calls
 * pass on to the world objects. The view quadrilateral is walked row by row to yield tile
 * coordinates.
 */
#include "iso/iso_info.h"

#include <cstdlib>
#include <cstring>

#include "framework/qno_log.h"
#include "framework/zor_block_pool.h"
#include "iso/iso_tile.h"
#include "iso/iso_welt.h"
#include "worldbase/zor_world_obj.h"

// ---- SortedList ------------------------------------------------------------------

SortedList::~SortedList() { ZorBlockPool::Shared().Free(m_pItems, static_cast<size_t>(m_Capacity) * sizeof(Item)); }

// A new item goes after every item of lower or equal z reached by the search. Example: z
// {1,3,3,7}, inserting 5 probes 3, 3, 7 and ends with mid 3; 7 > 5, so pos stays 3. Inserting 3
// stops at the first equal item it meets (index 1), so pos is 2. After Clear the storage is kept,
// hi is -1 and pos is 0.
void SortedList::InsertItem(int z, CIsoObject* object, int layer) {
  int pos = 0;
  if (!m_pItems) {
    m_pItems = static_cast<Item*>(ZorBlockPool::Shared().Allocate(kGrowBy * sizeof(Item)));
    m_Capacity = kGrowBy;
    m_Count = 0;
  } else if (m_Count > 0 && z > m_pItems[m_Count - 1].z) {
    // Above every item (the usual case, layers come in rising order): the
    // search below would end at the end as well.
    pos = m_Count;
  } else {
    int lo = 0, hi = m_Count - 1, mid = 0;
    while (lo <= hi) {
      mid = (lo + hi) / 2;
      if (z < m_pItems[mid].z)
        hi = mid - 1;
      else if (z > m_pItems[mid].z)
        lo = mid + 1;
      else
        break;
    }
    // mid is the last probe: when its z is not above z, the new item goes after it.
    pos = mid;
    if (mid < m_Count && m_pItems[mid].z <= z) ++pos;
  }
  // Grows by kGrowBy items at a time. The pool block is freed with the exact size it was taken
  // with, so m_Capacity must always match the allocation, as the destructor relies on it.
  if (m_Count == m_Capacity) {
    const size_t had = static_cast<size_t>(m_Capacity) * sizeof(Item);
    auto* grown = static_cast<Item*>(ZorBlockPool::Shared().Allocate(had + kGrowBy * sizeof(Item)));
    std::memcpy(grown, m_pItems, had);
    ZorBlockPool::Shared().Free(m_pItems, had);
    m_pItems = grown;
    m_Capacity += kGrowBy;
  }
  // Lists hold a handful of items: moved up one by one, without a call.
  for (int i = m_Count; i > pos; --i) m_pItems[i] = m_pItems[i - 1];
  m_pItems[pos] = Item{z, object, layer};
  ++m_Count;
}

// ---- IsoViewRectType -------------------------------------------------------------

namespace {
// A zero difference counts as -1.
int Sign(int d) { return d > 0 ? 1 : -1; }
}  // namespace

// The walk has rowsLeft + 1 rows, and each row has tilesLeft + 1 tiles. Example: k0 (10,10), k1
// (12,13), k2 (14,10) with r 0 gives 2*3 = 6, so 7 rows of 5 tiles, starting at (10,10), (10,11),
// (11,11), (11,12) and so on.
void IsoViewRectType::SetupTraversal(int r) {
  travRichtung = r;
  toggle = 0;
  tilesLeft = -2;
  flag = 0;
  rowStepX = Sign(k2x - k0x);
  rowStepY = Sign(k2y - k0y);
  stairStepX = Sign(k1x - k0x);
  stairStepY = Sign(k1y - k0y);
  rowsLeft = (r == 0 || r == 2) ? 2 * std::abs(k0y - k1y) : 2 * std::abs(k0x - k1x);
  rowStartX = k0x;
  rowStartY = k0y;
  pixelX = pixelY = 0;
  const int zi = IsoZoomIndex();
  pixelStepX = r == 0 ? Tile_Size_X[zi] + 2 : -(Tile_Size_X[zi] + 2);
  pixelStepY = Tile_Size_YDiv2[zi];
  m_rowStart = false;
}

// tilesLeft -2 starts a row at its start corner, and -1 marks a row that is used up. m_rowStart is
// true only for the first tile a row yields. pixelX keeps adding across rows.
bool IsoViewRectType::GetNextTile(int& x, int& y) {
  while (rowsLeft >= 0) {
    bool fresh = false;
    if (tilesLeft == -2) {
      tilesLeft = (travRichtung == 0 || travRichtung == 2) ? std::abs(k2x - k0x) : std::abs(k2y - k0y);
      cursorX = rowStartX;
      cursorY = rowStartY;
      fresh = true;
    }
    if (tilesLeft >= 0) {
      x = cursorX;
      y = cursorY;
      pixelX += pixelStepX;
      cursorX += rowStepX;
      cursorY += rowStepY;
      --tilesLeft;
      m_rowStart = fresh;
      return true;
    }
    // The first step after a row moves y and the next one moves x, so the row starts climb like
    // stairs.
    if (toggle)
      rowStartX += stairStepX;
    else
      rowStartY += stairStepY;
    toggle = !toggle;
    --rowsLeft;
    tilesLeft = -2;
  }
  return false;
}

// ---- CIsoInfo --------------------------------------------------------------------

CIsoInfo::CIsoInfo(CIsoWelt* owner, int x, int y) : m_pOwner(owner) {
  // Coordinates off the map leave m_X and m_Y at 0.
  if (x >= 0 && x < ISO_MAP_SIZE && y >= 0 && y < ISO_MAP_SIZE) {
    m_X = static_cast<unsigned char>(x);
    m_Y = static_cast<unsigned char>(y);
  }
}

CIsoInfo::~CIsoInfo() { DestroyAll(); }

void CIsoInfo::InvalidateCache() {
  if (m_pOwner) m_pOwner->InvalidateSpriteRenderList(m_X, m_Y);
}

// The render list goes too because its items point at the layer's objects. This method does not
// rebuild it.
void CIsoInfo::ClearLayer(int layer) {
  ++s_ObjectChanges;
  m_pWorldObj[layer] = nullptr;
  delete m_pIsoObjects[layer];  // the list destroys its objects and filter tile
  m_pIsoObjects[layer] = nullptr;
  delete m_pGroup[layer];
  m_pGroup[layer] = nullptr;
  delete m_pRenderList;
  m_pRenderList = nullptr;
  m_TurnFree = false;
  m_FromObjects = false;
}

bool CIsoInfo::IsPlainGround() {
  CIsoObjLst* list = m_pIsoObjects[ISO_LAYER_GROUND];
  const CWorldObj* ground = m_pWorldObj[ISO_LAYER_GROUND];
  return list && list->GetNumber() == 1 && !list->GetFilterTile() && !m_pGroup[ISO_LAYER_GROUND] &&
         !m_pGroup[ISO_LAYER_UPPER] && !m_pIsoObjects[ISO_LAYER_UPPER] && !m_pWorldObj[ISO_LAYER_UPPER] &&
         (!ground || ground->GetType() == OBJ_GROUND);
}

// Only the pointer changes: sprites and render list stay as they are.
void CIsoInfo::HandGroundTo(CWorldObj* obj) {
  ++s_ObjectChanges;
  m_pWorldObj[ISO_LAYER_GROUND] = obj;
}

// The head sprite is re-created in place when present, so a plain-ground cell keeps its
// allocations. The old render list object is kept and cleared at the next rebuild. Subtracting one
// still gives a different value when s_ListGeneration is 0, because it wraps.
void CIsoInfo::LayGround(int resId, CWorldObj* obj) {
  ++s_ObjectChanges;
  m_pWorldObj[ISO_LAYER_GROUND] = obj;
  CIsoObjLst*& list = m_pIsoObjects[ISO_LAYER_GROUND];
  if (!list) list = new CIsoObjLst;
  if (auto* head = static_cast<CIsoObject*>(list->GetHead()))
    head->Create(resId, ISO_RICHTUNG_0);
  else
    list->Create(resId, ISO_RICHTUNG_0);
  // A generation the lists have not reached: the list is made afresh from
  // the sprite at the first read, whatever turns and zooms come before it.
  m_ListGeneration = s_ListGeneration - 1;
  m_TurnFree = false;
  m_FromObjects = false;
  m_RenderCursor = 0;
  // The cell stays hidden until SetVisible shows it.
  m_Visible = 0;
  InvalidateCache();
}

int CIsoInfo::DestroyAll() {
  ClearLayer(ISO_LAYER_GROUND);
  ClearLayer(ISO_LAYER_UPPER);
  return 0;
}

// When the layer had no list, only the new head's layers are added to the render list. Otherwise
// the whole list is rebuilt. The filter tile is attached to the sprite list here but not put in
// the render list.
int CIsoInfo::CreateTile(int resId, TIsoRichtung dir, CWorldObj* obj, TBaseType layer) {
  ++s_ObjectChanges;
  m_pWorldObj[layer] = obj;
  // A list left over from a caller that did not destroy the layer is freed
  // here; the render list may still name its objects, so it is rebuilt.
  const bool hadList = m_pIsoObjects[layer] != nullptr;
  delete m_pIsoObjects[layer];
  m_pIsoObjects[layer] = new CIsoObjLst;
  CIsoObject* head = m_pIsoObjects[layer]->Create(resId, dir);
  if (hadList)
    InsertTilesInNewRenderList();
  else
    InsertIntoRenderList(head);
  if (obj && obj->GetFilterResID() >= 1) {
    auto* filter = new CIsoObject;
    filter->Create(obj->GetFilterResID(), dir);
    m_pIsoObjects[layer]->CreateFilterList(filter);
    return 0;
  }
  return 1;
}

// Replaces any earlier group. The result is that of CIsoObjGroup::Create.
int CIsoInfo::CreateGroup(int resId, TIsoRichtung dir, unsigned short x, unsigned short y, TBaseType layer) {
  delete m_pGroup[layer];
  m_pGroup[layer] = new CIsoObjGroup;
  return m_pGroup[layer]->Create(resId, dir, static_cast<short>(x), static_cast<short>(y));
}

// Rebuilds the list from whatever the other layer still holds.
int CIsoInfo::Destroy(TBaseType layer) {
  ClearLayer(layer);
  InsertTilesInNewRenderList();
  InvalidateCache();
  return 0;
}

// Each sprite layer's z comes from the current zoom and from the rotation made of the global
// direction plus the object's own. Example: with global 3 and object 2, rot is 1, and rotations 2,
// 3 and 0 are compared. A missing object or tile adds nothing and does not end turn-freedom.
bool CIsoInfo::InsertObjectLayers(CIsoObject* object) {
  if (!object) return true;
  const CIsoTile* tile = CIsoTile::Get(CIsoObject::m_pResources, object->GetResID());
  if (!tile) return true;
  if (!m_pRenderList) m_pRenderList = new SortedList;
  const int zi = IsoZoomIndex();
  const int rot = (g_IsoRichtung + object->GetRichtungsValue()) & 3;
  const int highest = tile->GetHighestLayer();
  bool turnFree = true;
  for (int l = 0; l <= highest; ++l) {
    const int z = tile->GetZValue(zi, rot, l);
    for (int r = 1; r < 4 && turnFree; ++r) turnFree = tile->GetZValue(zi, (rot + r) & 3, l) == z;
    m_pRenderList->InsertItem(z, object, l);
  }
  return turnFree;
}

// Cells start at generation 0 too, so a new cell counts as fresh until the first
// MakeAllRenderListsStale.
uint32_t CIsoInfo::s_ListGeneration = 0;
uint32_t CIsoInfo::s_TurnGeneration = 0;
uint32_t CIsoInfo::s_ObjectChanges = 0;

void CIsoInfo::MakeRenderList() {
  if (!m_pRenderList) m_pRenderList = new SortedList;
  m_pRenderList->Clear();
  // With every z the same in each rotation, the objects go in in the same
  // order with the same z whatever the rotation: a turn keeps the list.
  bool turnFree = true;
  for (int l = 0; l < 2; ++l) {
    if (!m_pIsoObjects[l]) continue;
    int n = 0;
    // The insert call stands before the && so that layers are still inserted once turnFree is
    // false. At most 255 objects per layer are read.
    for (CZorvaObject* o = m_pIsoObjects[l]->GetHead(); o && n < 255; o = o->GetNext(), ++n)
      turnFree = InsertObjectLayers(static_cast<CIsoObject*>(o)) && turnFree;
  }
  MarkRenderListFresh(turnFree, true);
}

int CIsoInfo::InsertTilesInNewRenderList() {
  MakeRenderList();
  InvalidateCache();
  return 0;
}

int CIsoInfo::InsertIntoRenderList(CIsoObject* object) {
  if (!m_pRenderList) m_pRenderList = new SortedList;
  // Items added one by one may stand in another order than a list made
  // from the objects: the next turn makes it afresh.
  m_TurnFree = false;
  m_FromObjects = false;
  InsertObjectLayers(object);
  InvalidateCache();
  return 0;
}

// A missing filter tile inserts nothing, so a layer without one adds no items.
int CIsoInfo::CreateFilterRenderList() {
  if (!m_pRenderList) m_pRenderList = new SortedList;
  m_pRenderList->Clear();
  for (int l = 0; l < 2; ++l)
    if (m_pIsoObjects[l]) InsertObjectLayers(m_pIsoObjects[l]->GetFilterTile());
  // A turn makes the objects' list again in place of the filter's.
  MarkRenderListFresh(false, false);
  InvalidateCache();
  return 0;
}

// Only the ground layer's object decides. A filter object with filter id 0 logs and returns 1.
// With no sprite list it returns 0 and changes nothing.
int CIsoInfo::SetFilter() {
  CWorldObj* obj = m_pWorldObj[0];
  if (!obj) return 0;
  CIsoObjLst* list = m_pIsoObjects[0];
  if (obj->IsFilter()) {
    const int filterId = obj->GetFilterResID();
    if (filterId == 0) {
      QNO_ERROR(QNO_SEV_ERROR, "Filter ResID is zeor");
      return 1;
    }
    if (!list) return 0;
    // The filter tile is kept while it shows the same resource: switching
    // the overlay or zooming must not make a new one per cell every time.
    CIsoObject* current = list->GetFilterTile();
    if (!current || current->GetResID() != filterId) {
      auto* filter = new CIsoObject;
      filter->Create(filterId, ISO_RICHTUNG_0);
      list->CreateFilterList(filter);
    }
    return CreateFilterRenderList();
  }
  if (list) list->DeleteFilterList();
  return InsertTilesInNewRenderList();
}

// 1 when the layer has no sprite list. Otherwise the merged object's layers are appended without a
// rebuild.
int CIsoInfo::MergeLayerFromIsoTile(int resId, CIsoRichtung dir, TBaseType layer) {
  if (!m_pIsoObjects[layer]) return 1;
  InsertIntoRenderList(m_pIsoObjects[layer]->MergeLayerFromIsoTile(resId, dir));
  return 0;
}

int CIsoInfo::MergeLayerFromIsoTile(int resId, TBaseType layer) {
  if (!m_pIsoObjects[layer]) return 1;
  InsertIntoRenderList(m_pIsoObjects[layer]->MergeLayerFromIsoTile(resId));
  return 0;
}

// Items of the removed layer may still be in the render list, so the list is built again rather
// than edited.
int CIsoInfo::DeleteLayerFromIsoTile(int resId, TBaseType layer) {
  if (!m_pIsoObjects[layer]) return 1;
  m_pIsoObjects[layer]->RemoveLayer(resId);
  return RenewRenderList();
}

int CIsoInfo::DeleteLayerFromIsoTile(int resId, CIsoRichtung dir, TBaseType layer) {
  if (!m_pIsoObjects[layer]) return 1;
  // The direction is masked to the four rotations 0 to 3.
  m_pIsoObjects[layer]->RemoveLayer(resId, static_cast<TIsoRichtung>(dir.GetValue() & 3));
  return RenewRenderList();
}

int CIsoInfo::RenewRenderList() {
  delete m_pRenderList;
  m_pRenderList = nullptr;
  m_TurnFree = false;
  m_FromObjects = false;
  InsertTilesInNewRenderList();
  return 0;
}

// Group edits leave the render list as it is.
int CIsoInfo::MergeLayerFromTGV(int resId, const CIsoRichtung& dir, TBaseType layer) {
  if (!m_pGroup[layer]) return 1;
  m_pGroup[layer]->MergeLayerFromTGV(resId, dir, layer);
  return 0;
}

int CIsoInfo::DeleteLayerFromTGV(int resId, const CIsoRichtung& dir, TBaseType layer) {
  if (!m_pGroup[layer]) return 1;
  m_pGroup[layer]->DeleteLayerFromTGV(resId, dir, layer);
  return 0;
}

int CIsoInfo::GetResID(TBaseType layer) { return m_pIsoObjects[layer] ? m_pIsoObjects[layer]->GetResID() : 0; }

unsigned char CIsoInfo::GetRichtungsValue(TBaseType layer) {
  return m_pIsoObjects[layer] ? m_pIsoObjects[layer]->GetRichtungsValue() : 0;
}

TIsoRichtung CIsoInfo::GetRichtung(TBaseType layer) {
  if (!m_pIsoObjects[layer]) {
    QNO_ERROR(QNO_SEV_ERROR, "Parameter Check Error: %s ", "m_pIsoObjects[LayerNr]==NULL");
    return ISO_RICHTUNG_0;
  }
  return m_pIsoObjects[layer]->GetRichtung();
}

// A group is asked only when the layer also has a sprite list. The group gets half the zoom value,
// so zoom 4 gives 2.
uint32_t CIsoInfo::GetDataResID(CIsoZoomStufe* zoom, CIsoRichtung* rot, TBaseType layer) {
  if (!m_pIsoObjects[layer] || !zoom || !rot) return 0;
  if (m_pGroup[layer])
    return m_pGroup[layer]->GetDataResID(static_cast<unsigned char>(zoom->GetValue() / 2),
                                         static_cast<TIsoRichtung>(rot->GetValue() & 3));
  return m_pIsoObjects[layer]->GetDataResID(zoom, rot);
}

TObjectType CIsoInfo::GetType(TBaseType layer) const {
  return m_pWorldObj[layer] ? m_pWorldObj[layer]->GetType() : OBJ_NONE;
}

// Reads the ground layer whatever layer is passed.
bool CIsoInfo::Is(TObjectType type, TBaseType) const { return GetType(ISO_LAYER_GROUND) == type; }

// A world object without a sprite list reads as null.
CWorldObj* CIsoInfo::GetWorldObject(TBaseType layer) const {
  return m_pIsoObjects[layer] ? m_pWorldObj[layer] : nullptr;
}

// Draws only while the cell is marked visible. The rotation is ignored and the result is always 1.
int CIsoInfo::Render(QnoDisplay* display, unsigned short x, unsigned short y, TIsoZoomStufe zoom, TIsoRichtung,
                     TBaseType layer) {
  if (m_pWorldObj[layer] && m_Visible) m_pWorldObj[layer]->Render(display, x, y, 0, 0, zoom);
  return 1;
}

bool CIsoInfo::RendersOnlyLayoutVehicles(TBaseType layer) const {
  return !m_pWorldObj[layer] || m_pWorldObj[layer]->RendersOnlyLayoutVehicles();
}

void CIsoInfo::SetVisible(bool visible, unsigned short x, unsigned short y) {
  for (CWorldObj* o : m_pWorldObj)
    if (o) o->SetVisible(visible, x, y);
  m_Visible = visible ? 1 : 0;
}

void CIsoInfo::DropSoundVisible() {
  for (CWorldObj* o : m_pWorldObj)
    if (o) o->DropSoundVisible();
}

// A cell without objects answers with its own flag alone.
bool CIsoInfo::IsVisible(unsigned short x, unsigned short y) {
  bool v = m_Visible != 0;
  for (CWorldObj* o : m_pWorldObj)
    if (o) v = v && o->IsVisible(x, y);
  return v;
}

void CIsoInfo::SetSoundVisible(bool visible) {
  for (CWorldObj* o : m_pWorldObj)
    if (o) o->SetSoundVisible(visible);
}

// Only the ground object's sound mark counts.
bool CIsoInfo::IsSoundVisible() const { return m_pWorldObj[0] && m_pWorldObj[0]->IsSoundVisible(); }
