/*
 * Keeps one hour's street network for CSimTrafficSlot: crossings and streets live in two binary
 * trees keyed by id, and a vector indexes the streets with positive ids. Create makes an anchor
 * crossing and street of id 0 that start the trees, and can copy the network of another slot.
 * Edits are allowed only in mode 0, flows and lengths can be read only in mode 2, and the
 * computing mode in between is entered elsewhere. Removing a street or crossing only destroys it;
 * the node stays in its tree, which is why the lookups check IsCreated. Destroy frees the trees,
 * the trip chain and the routing, after which Create may run again.
 */
#include "sim/sim_traffic_slot.h"

#include <climits>

#include "sim/sim_error.h"
#include "sim/sim_trip.h"
#include "sim/sim_world_links.h"

// The matrices are held through pointers to their pointers, so Computate's swap exchanges them for
// every holder of the same two addresses.
CSimTrafficSlot::CSimTrafficSlot(CBusNetMatrix** first, CBusNetMatrix** second, CSimWeltParts* parts)
    : m_firstMatrix(first), m_secondMatrix(second), m_parts(parts) {}

CSimTrafficSlot::~CSimTrafficSlot() {
  // Trees can exist even when m_created is not set, so either condition leads to Destroy.
  if (IsCreated() || m_crossingTree || m_streetTree) Destroy();
}

bool CSimTrafficSlot::Create(const short& id, const CSimDate& date, CSimTrafficSlot* copyFrom) {
  if (IsCreated()) return SimSetError(6, "Fehler in CSimTrafficSlot::Create()", "slot %d", id), false;
  // A slot already keyed under another id refuses to become this one (error 7).
  if (IsKeyed() && Key() != id)
    return SimSetError(7, "Fehler in CSimTrafficSlot::Create()", "slot %d asked to be slot %d", static_cast<int>(Key()),
                       id),
           false;
  m_slotId = id;
  m_anchorCrossing = new CSimCrossing;
  m_anchorCrossing->Create(0, SIM_CROSSING_NONE, 30, 30);
  m_anchorStreet = new CSimStreet;
  // The anchor street runs from the anchor crossing back to itself. If it cannot be made, both
  // anchors are freed and the slot stays uncreated.
  if (!m_anchorStreet->Create(0, m_anchorCrossing, 3, m_anchorCrossing, 2, 0, -1.0, 0)) {
    SimSetError(19, "Fehler in CSimTrafficSlot::Create()", "slot %d", id);
    delete m_anchorStreet;
    delete m_anchorCrossing;
    m_anchorStreet = nullptr;
    m_anchorCrossing = nullptr;
    return false;
  }
  m_crossingTree = new CBinaryTree(m_anchorCrossing);
  m_streetTree = new CBinaryTree(m_anchorStreet);
  m_mode = 0;
  m_date = date;
  if (!IsKeyed()) SetKey(id);
  m_created = 1;
  if (copyFrom) {
    // The player's regulation of crossings and the guidance of streets
    // belong to the network, not to one hour, so the copy keeps them.
    for (CBinaryTreeNode* n = copyFrom->m_crossingTree->FindNodeWithSmalestKey(); n; n = n->pNext()) {
      auto* c = static_cast<CSimCrossing*>(n);
      // Skips destroyed nodes and ids of 0 or below, so the anchors are never copied; the new slot
      // has its own.
      if (!c->IsCreated() || c->Key() <= 0) continue;
      const short cid = static_cast<short>(c->Key());
      // The crossing is added with no type first, and the type is set after the main roads, in
      // that order.
      if (!AddCrossing(cid, SIM_CROSSING_NONE, c->NW_GoTime(), c->NE_GoTime())) {
        SimSetError(19, "Fehler in CSimTrafficSlot::Create()", "slot %d, crossing %d", id, cid);
        return false;
      }
      CSimCrossing* copy = GetCrossing(cid);
      copy->SetMainRoads(c->MainRoad(0), c->MainRoad(1));
      copy->SetCrossingType(c->CrossingType());
    }
    for (CBinaryTreeNode* n = copyFrom->m_streetTree->FindNodeWithSmalestKey(); n; n = n->pNext()) {
      auto* s = static_cast<CSimStreet*>(n);
      if (!s->IsCreated() || s->Key() <= 0) continue;
      const short sid = static_cast<short>(s->Key());
      const short a = static_cast<short>(s->pStartCrossing()->Key());
      const short b = static_cast<short>(s->pEndCrossing()->Key());
      if (!AddStreet(sid, a, s->StartSide(), b, s->EndSide(), s->StreetLength(), s->Velocity(), s->Capacity())) {
        SimSetError(19, "Fehler in CSimTrafficSlot::Create()", "slot %d, street %d", id, sid);
        return false;
      }
      // Vls is carried over separately because AddStreet takes only geometry, velocity and
      // capacity.
      GetStreet(sid)->SetVls(s->Vls());
    }
  }
  // A new or copied network makes any earlier routing stale, so setup is flagged again.
  m_routing.Clear();
  m_initPending = 1;
  m_matrixPending = 0;
  return true;
}

// Streets are destroyed and deleted before any crossing is freed. Each next node is read before
// the current one is deleted. Always returns true.
bool CSimTrafficSlot::Destroy() {
  m_routing.Clear();
  FreeTrips(m_trips);
  m_trips = m_nextTrip = nullptr;
  if (m_streetTree) {
    for (CBinaryTreeNode* n = m_streetTree->FindNodeWithSmalestKey(); n;) {
      CBinaryTreeNode* next = n->pNext();
      auto* s = static_cast<CSimStreet*>(n);
      if (s->IsCreated()) s->Destroy();
      delete s;
      n = next;
    }
    delete m_streetTree;
    m_streetTree = nullptr;
    m_streetIndex.clear();
  }
  if (m_crossingTree) {
    for (CBinaryTreeNode* n = m_crossingTree->FindNodeWithSmalestKey(); n;) {
      CBinaryTreeNode* next = n->pNext();
      delete static_cast<CSimCrossing*>(n);
      n = next;
    }
    delete m_crossingTree;
    m_crossingTree = nullptr;
  }
  m_anchorCrossing = nullptr;
  m_anchorStreet = nullptr;
  // The node counts and the created flag go back to zero, so Create's check passes again.
  m_crossingNodes = m_streetNodes = 0;
  m_created = 0;
  return true;
}

// ------------------------------------------------------------------ editing

bool CSimTrafficSlot::Editable(const char* where) const {
  // Error 8 for a slot not yet created, and error 15 for any mode other than 0.
  if (!IsCreated()) return SimSetError(8, where, "slot %d", m_slotId), false;
  if (m_mode != 0) return SimSetError(15, where, "slot %d, mode %d", m_slotId, m_mode), false;
  return true;
}

CSimStreet* CSimTrafficSlot::FindStreet(const short& id) const {
  if (!m_streetTree) return nullptr;
  // Every street of an id above 0 is in the index; the tree answers the rest.
  CSimStreet* s = nullptr;
  if (id > 0)
    s = static_cast<size_t>(id) < m_streetIndex.size() ? m_streetIndex[static_cast<size_t>(id)] : nullptr;
  else
    s = static_cast<CSimStreet*>(m_streetTree->FindNodeWithKey(id));
  return s && s->IsCreated() ? s : nullptr;
}

bool CSimTrafficSlot::AddCrossing(const short& id, ESimCrossingType type, int nwGoTime, int neGoTime) {
  if (!Editable("Fehler in CSimTrafficSlot::AddCrossing()")) return false;
  // An id already in the tree is refused (error 30), even if its crossing was removed.
  if (m_crossingTree->FindNodeWithKey(id))
    return SimSetError(30, "Fehler in CSimTrafficSlot::AddCrossing()", "slot %d, crossing %d", m_slotId, id), false;
  auto* c = new CSimCrossing;
  c->Create(id, type, nwGoTime, neGoTime);
  m_crossingTree->InsertNode(c);
  ++m_crossingNodes;
  return true;
}

// Errors: 41 for an unknown crossing, 10 for a crossing that was removed, 30 for an id already in
// the tree (a removed street included). A refused street Create returns false with no error set
// here.
bool CSimTrafficSlot::AddStreet(const short& id, const short& startId, const TSimDirection& startSide,
                                const short& endId, const TSimDirection& endSide, const int& length, double velocity,
                                short capacity) {
  if (!Editable("Fehler in CSimTrafficSlot::AddStreet()")) return false;
  auto* a = static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithKey(startId));
  auto* b = static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithKey(endId));
  const char* where = "Fehler in CSimTrafficSlot::AddStreet()";
  const char* about = "slot %d, street %d from crossing %d to crossing %d";
  if (!a || !b) return SimSetError(41, where, about, m_slotId, id, startId, endId), false;
  if (!a->IsCreated() || !b->IsCreated()) return SimSetError(10, where, about, m_slotId, id, startId, endId), false;
  if (m_streetTree->FindNodeWithKey(id)) return SimSetError(30, where, about, m_slotId, id, startId, endId), false;
  auto* s = new CSimStreet;
  if (!s->Create(id, a, startSide, b, endSide, length, velocity, capacity)) {
    delete s;
    return false;
  }
  m_streetTree->InsertNode(s);
  ++m_streetNodes;
  if (id > 0) {
    // The index grows to id + 1 and is filled with null; a first street of id 7 makes it 8 long,
    // with entries 0 to 6 null.
    if (m_streetIndex.size() <= static_cast<size_t>(id)) m_streetIndex.resize(static_cast<size_t>(id) + 1, nullptr);
    m_streetIndex[static_cast<size_t>(id)] = s;
  }
  return true;
}

// The street is destroyed but stays in the tree and index, and m_streetNodes is not lowered.
bool CSimTrafficSlot::RemoveStreet(const short& id) {
  if (!Editable("Fehler in CSimTrafficSlot::RemoveStreet()")) return false;
  CSimStreet* s = FindStreet(id);
  if (!s)
    return SimSetError(41, "Fehler in CSimTrafficSlot::RemoveStreet()", "slot %d, street %d", m_slotId, id), false;
  if (!s->Destroy())
    return SimSetError(24, "Fehler in CSimTrafficSlot::RemoveStreet()", "slot %d, street %d", m_slotId, id), false;
  return true;
}

// The crossing stays in the tree; error 25 when its own Destroy refuses.
bool CSimTrafficSlot::RemoveCrossing(const short& id) {
  if (!Editable("Fehler in CSimTrafficSlot::RemoveCrossing()")) return false;
  CSimCrossing* c = GetCrossing(id);
  if (!c)
    return SimSetError(41, "Fehler in CSimTrafficSlot::RemoveCrossing()", "slot %d, crossing %d", m_slotId, id), false;
  if (!c->Destroy())
    return SimSetError(25, "Fehler in CSimTrafficSlot::RemoveCrossing()", "slot %d, crossing %d", m_slotId, id), false;
  return true;
}

// The old ends, sides, length, velocity, capacity and Vls are saved before Destroy so that a
// refused Create can rebuild the street as it was.
bool CSimTrafficSlot::RelinkStreet(const short& id, const short& startId, const TSimDirection& startSide,
                                   const short& endId, const TSimDirection& endSide, const int& length) {
  if (!Editable("Fehler in CSimTrafficSlot::RelinkStreet()")) return false;
  CSimStreet* s = FindStreet(id);
  auto* a = static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithKey(startId));
  auto* b = static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithKey(endId));
  const char* where = "Fehler in CSimTrafficSlot::RelinkStreet()";
  const char* about = "slot %d, street %d to run from crossing %d to crossing %d";
  if (!s || !a || !b) return SimSetError(41, where, about, m_slotId, id, startId, endId), false;
  if (!a->IsCreated() || !b->IsCreated()) return SimSetError(10, where, about, m_slotId, id, startId, endId), false;
  CSimCrossing* oldA = s->pStartCrossing();
  CSimCrossing* oldB = s->pEndCrossing();
  const TSimDirection oldSa = s->StartSide(), oldSb = s->EndSide();
  const int oldLength = s->StreetLength();
  const double oldVelocity = s->Velocity();
  const short oldCapacity = s->Capacity();
  const bool oldVls = s->Vls();
  if (!s->Destroy()) return SimSetError(21, where, about, m_slotId, id, startId, endId), false;
  // A relink that succeeds passes -1.0 and 0 for velocity and capacity instead of the saved
  // values.
  if (!s->Create(id, a, startSide, b, endSide, length, -1.0, 0)) {
    // A refused relink leaves the street as it was instead of dropping it.
    s->Create(id, oldA, oldSa, oldB, oldSb, oldLength, oldVelocity, oldCapacity);
    s->SetVls(oldVls);
    SimSetError(19, where, about, m_slotId, id, startId, endId);
    return false;
  }
  return true;
}

// Moves every street of `merged` onto `kept`. The crossing `merged` itself is left in place.
bool CSimTrafficSlot::MergeCrossings(short& kept, short& merged) {
  if (!Editable("Fehler in CSimTrafficSlot::MergeCrossings()")) return false;
  CSimCrossing* k = GetCrossing(kept);
  CSimCrossing* m = GetCrossing(merged);
  const char* where = "Fehler in CSimTrafficSlot::MergeCrossings()";
  if (!k || !m) return SimSetError(41, where, "slot %d, crossing %d into crossing %d", m_slotId, merged, kept), false;
  for (int side = 0; side < 4; ++side) {
    // The kept crossing would need two streets on one side going the same way, so the merge is
    // refused before any street is touched.
    if ((k->pInStreet(side) && m->pInStreet(side)) || (k->pOutStreet(side) && m->pOutStreet(side)))
      return SimSetError(1, where, "slot %d, crossing %d into crossing %d, both use side %d", m_slotId, merged, kept,
                         side),
             false;
  }
  bool ok = true;
  // Every street of the merged crossing is made again with the kept
  // crossing in the merged one's place.
  auto relink = [&](CSimStreet* street) {
    if (!street) return;
    const short id = static_cast<short>(street->Key());
    CSimCrossing* start = street->pStartCrossing();
    CSimCrossing* end = street->pEndCrossing();
    const TSimDirection ss = street->StartSide(), es = street->EndSide();
    const int length = street->StreetLength();
    if (!street->Destroy()) {
      SimSetError(24, where, "slot %d, street %d", m_slotId, id);
      ok = false;
      return;
    }
    if (start == m) start = k;
    // A street joining the two crossings, or looping on the merged one, has both ends replaced by
    // the kept crossing.
    if (end == m) end = k;
    if (!street->Create(id, start, ss, end, es, length, -1.0, 0)) {
      SimSetError(23, where, "slot %d, street %d from crossing %d to crossing %d", m_slotId, id,
                  static_cast<int>(start->Key()), static_cast<int>(end->Key()));
      ok = false;
    }
  };
  for (int side = 0; side < 4; ++side) relink(m->pInStreet(side));
  // A failing street sets ok to false, but the remaining streets are still relinked.
  for (int side = 0; side < 4; ++side) relink(m->pOutStreet(side));
  return ok;
}

// Unlike velocity, length and Vls, the capacity can be changed only while editing (mode 0).
bool CSimTrafficSlot::SetStreetCapacity(const short& id, const short& capacity) {
  CSimStreet* s = FindStreet(id);
  const char* where = "Fehler in CSimTrafficSlot::SetStreetCapacity()";
  if (!s) return SimSetError(41, where, "slot %d, street %d", m_slotId, id), false;
  if (m_mode != 0) return SimSetError(15, where, "slot %d, mode %d, street %d", m_slotId, m_mode, id), false;
  s->SetCapacity(capacity);
  return true;
}

// Any mode is allowed; only a missing or removed street is refused.
bool CSimTrafficSlot::SetStreetVelocity(const short& id, const double& velocity) {
  CSimStreet* s = FindStreet(id);
  if (!s)
    return SimSetError(41, "Fehler in CSimTrafficSlot::SetStreetVelocity()", "slot %d, street %d", m_slotId, id), false;
  s->SetVelocity(velocity);
  return true;
}

void CSimTrafficSlot::TakeFreeFlowTimes() {
  // Goes over every node of the street tree without an IsCreated check, so removed streets are
  // included.
  for (CSimStreet* s : Streets()) s->TakeFreeFlowTime();
}

namespace {
// The nodes of a slot's tree in the order of their ids.
template <typename Node>
std::vector<Node*> TreeNodes(CBinaryTree* tree) {
  // Follows pNext from the smallest key, so the nodes come in id order; the result is empty when
  // there is no tree.
  std::vector<Node*> nodes;
  if (!tree) return nodes;
  for (CBinaryTreeNode* n = tree->FindNodeWithSmalestKey(); n; n = n->pNext()) nodes.push_back(static_cast<Node*>(n));
  return nodes;
}
}  // namespace

// Unlike FindStreet, no node is filtered out, removed ones included.
std::vector<CSimStreet*> CSimTrafficSlot::Streets() const { return TreeNodes<CSimStreet>(m_streetTree); }

std::vector<CSimCrossing*> CSimTrafficSlot::Crossings() const { return TreeNodes<CSimCrossing>(m_crossingTree); }

// Any mode is allowed, unlike StreetLength, which reads only in mode 2.
bool CSimTrafficSlot::SetStreetLength(const short& id, const int& length) {
  CSimStreet* s = FindStreet(id);
  if (!s)
    return SimSetError(41, "Fehler in CSimTrafficSlot::SetStreetLength()", "slot %d, street %d", m_slotId, id), false;
  s->SetStreetLength(length);
  return true;
}

bool CSimTrafficSlot::SetStreetVls(const short& id, bool on) {
  CSimStreet* s = FindStreet(id);
  if (!s)
    return SimSetError(41, "Fehler in CSimTrafficSlot::SetStreetVls()", "slot %d, street %d", m_slotId, id), false;
  s->SetVls(on);
  return true;
}

// Refused outside mode 0 or for an unknown crossing, returning false without an error.
bool CSimTrafficSlot::SetCrossingType(short id, ESimCrossingType type) {
  CSimCrossing* c = GetCrossing(id);
  if (!c || m_mode != 0) return false;
  return c->SetCrossingType(type);
}

// Same rule as SetCrossingType: mode 0 only, with no error set.
bool CSimTrafficSlot::SetNW_GoTime(short id, int seconds) {
  CSimCrossing* c = GetCrossing(id);
  if (!c || m_mode != 0) return false;
  c->SetNW_GoTime(seconds);
  return true;
}

// Same rule as SetNW_GoTime, for the other go time.
bool CSimTrafficSlot::SetNE_GoTime(short id, int seconds) {
  CSimCrossing* c = GetCrossing(id);
  if (!c || m_mode != 0) return false;
  c->SetNE_GoTime(seconds);
  return true;
}

// ------------------------------------------------------------------ queries

CSimStreet* CSimTrafficSlot::GetStreet(const short& id) const { return FindStreet(id); }

// Counts removed nodes as well, so it tells whether an id is taken rather than whether it is live.
bool CSimTrafficSlot::HoldsId(short id, bool street) const {
  const CBinaryTree* tree = street ? m_streetTree : m_crossingTree;
  return tree && tree->FindNodeWithKey(id) != nullptr;
}

CSimCrossing* CSimTrafficSlot::GetCrossing(const short& id) const {
  if (!m_crossingTree) return nullptr;
  auto* c = static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithKey(id));
  // Removed crossings are hidden here but still found by HoldsId and IsCrossingValid.
  return c && c->IsCreated() ? c : nullptr;
}

CSimCrossing* CSimTrafficSlot::GetFirstCrossing() const {
  // The smallest key, with no IsCreated check, so the crossing returned may be a removed one.
  return m_crossingTree ? static_cast<CSimCrossing*>(m_crossingTree->FindNodeWithSmalestKey()) : nullptr;
}

bool CSimTrafficSlot::IsCrossingValid(short id) const {
  // True for removed crossings too, since only the tree is asked.
  return m_crossingTree && m_crossingTree->FindNodeWithKey(id) != nullptr;
}

double CSimTrafficSlot::StreetVelocity(const short& id) const {
  CSimStreet* s = FindStreet(id);
  return s ? s->Velocity() : 0.0;
}

int CSimTrafficSlot::StreetTravelTime(const short& id) const {
  CSimStreet* s = FindStreet(id);
  return s ? s->TravelTime() : 0;
}

int CSimTrafficSlot::StreetLength(const short& id) const {
  // Returns 0 outside mode 2, which is the same value a missing street gives.
  if (m_mode != 2) return 0;
  CSimStreet* s = FindStreet(id);
  return s ? s->StreetLength() : 0;
}

int CSimTrafficSlot::CarFlow(const short& id, short* capacity) const {
  // Only in mode 2, once the hour's loads are complete; the capacity is written only when a
  // pointer is given.
  if (m_mode != 2)
    return SimSetError(15, "Fehler in CSimTrafficSlot::CarFlow()", "slot %d, mode %d, street %d", m_slotId, m_mode, id),
           0;
  CSimStreet* s = FindStreet(id);
  if (!s) return 0;
  if (capacity) *capacity = s->Capacity();
  return s->CarFlow();
}

bool CSimTrafficSlot::GetCrossingsOfStreet(const short& id, short& start, short& end) const {
  start = end = 0;
  const char* where = "Fehler in CSimTrafficSlot::GetCrossingsOfStreet()";
  // Error 8 covers both an uncreated slot and any mode other than 0.
  if (!IsCreated() || m_mode != 0)
    return SimSetError(8, where, "slot %d, mode %d, street %d", m_slotId, m_mode, id), false;
  CSimStreet* s = FindStreet(id);
  if (!s) return SimSetError(41, where, "slot %d, street %d", m_slotId, id), false;
  start = static_cast<short>(s->pStartCrossing()->Key());
  end = static_cast<short>(s->pEndCrossing()->Key());
  return true;
}

CSimDate CSimTrafficSlot::Date() const {
  // An uncreated slot sets error 8 and returns CSimDate(5) instead of its date.
  if (!IsCreated()) return SimSetError(8, "Fehler in CSimTrafficSlot::Date()", "slot %d", m_slotId), CSimDate(5);
  return m_date;
}

int CSimTrafficSlot::Mode() const {
  // Returns 3 for an uncreated slot, outside the modes 0 to 2 that a created slot has.
  if (!IsCreated()) return SimSetError(8, "Fehler in CSimTrafficSlot::Mode()", "slot %d", m_slotId), 3;
  return m_mode;
}
