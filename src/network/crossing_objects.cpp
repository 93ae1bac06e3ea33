/*
 * A crossing on the map: it hands turns, drawing, screen positions and micro-simulation to its
 * street junction, and keeps the crossing's control. That control is a kind (0 none, 1 priority
 * signs, 2 to 9 lights), a priority code (0, 1 or 2), a light cycle, a green quote and
 * public-transport priority. Changes made through ChangeAmpelType and SetVarData reach the
 * junction through SetAmpelData and the simulation through TellSimControl, and light installations
 * are booked as building costs. Loading restores the settings only; CheckAmpelRichtungAfterLoad
 * then passes them on. A rail junction variant with no load figures follows.
 */
#include "network/crossing_objects.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "iso/iso_geometry.h"
#include "microsim/micro_cells.h"
#include "network/str_junction.h"
#include "network/str_strasse.h"
#include "sim/sim_welt.h"
#include "worldbase/zor_world_host.h"

namespace {

// A null name never matches, so every variable lookup below is safe to call with null.
bool Is(const char* name, const char* key) { return name && std::strcmp(name, key) == 0; }

// Exchanges the priority codes 1 and 2.
int Swapped(int code) { return code == 1 ? 2 : code == 2 ? 1 : code; }

// True when the low bit of the view rotation is set; on such views the codes 1 and 2 are exchanged
// between the variables and the stored code.
bool OddRotation() { return (g_IsoRichtung & 1) != 0; }

constexpr const char* kBuildCosts = "F.EXPENSES.BUILDINFRASTRUCTURE";
// The highest control kind that changing, setting by variable and loading accept.
constexpr int32_t kMaxAmpelType = 9;


}  // namespace

// -------------------------------------------------------------- life

int CKreuzObj::Create() {
  CWorldObj::Create();
  m_Type = OBJ_CROSSING;
  return 0;
}

int CKreuzObj::Destroy() {
  // The junction pointer is only dropped here, not freed.
  m_pJunction = nullptr;
  return CRoadObj::Destroy();
}

// -------------------------------------------------------------- forwarding

int CKreuzObj::OnPlayloopTurn(unsigned short x, unsigned short y) {
  if (m_pJunction) m_pJunction->OnPlayloopTurn(static_cast<short>(x), static_cast<short>(y));
  return CWorldObj::OnPlayloopTurn(x, y);
}

void CKreuzObj::PrefetchTurn(unsigned short x, unsigned short y, int stage) const {
  if (m_pJunction) m_pJunction->PrefetchTurn(static_cast<short>(x), static_cast<short>(y), stage);
}

int CKreuzObj::Render(QnoDisplay* display, unsigned short x, unsigned short y, int, int, TIsoZoomStufe zoom) {
  // Without a junction nothing is drawn and 1 is returned.
  if (!m_pJunction) return 1;
  return m_pJunction->Render(display, static_cast<short>(x), static_cast<short>(y), zoom);
}

int CKreuzObj::UpdateScreenPos(int sx, int sy, unsigned short x, unsigned short y) {
  return m_pJunction ? m_pJunction->UpdateScreenPos(sx, sy, x, y) : 1;
}

int CKreuzObj::TurnMicroSim(unsigned short x, unsigned short y, int sx, int sy, int resId) {
  return m_pJunction ? m_pJunction->TurnMicroSim(static_cast<short>(x), static_cast<short>(y), sx, sy, resId) : 1;
}

CQnoMicroZelle* CKreuzObj::GetMicroZelle(unsigned short x, unsigned short y) {
  return m_pJunction ? m_pJunction->GetMicroZelle(static_cast<short>(x), static_cast<short>(y)) : nullptr;
}

int CKreuzObj::GetSimID() { return m_pJunction ? m_pJunction->GetSimID() : -1; }

int CKreuzObj::GetStreetType() const {
  if (!m_pJunction) {
    // A crossing without a junction logs an error and reports street type 0.
    QNO_ERROR(QNO_SEV_ERROR, "m_pJunction==NULL in CKreuzObj");
    return 0;
  }
  return m_pJunction->GetType().GetValue();
}

int CKreuzObj::GetStreetDirectionAt(unsigned short, unsigned short, signed char& dx, signed char& dy) {
  // A crossing has no single street direction, so both components are 0.
  dx = 0;
  dy = 0;
  return 0;
}

int CKreuzObj::GetPriorityStreets(CStrStrasse** a, CStrStrasse** b) {
  // Priority streets exist only under a control kind other than 0: otherwise both outputs are null
  // and 1 is returned.
  if (m_AmpelType == 0 || !m_pJunction) {
    *a = nullptr;
    *b = nullptr;
    return 1;
  }
  return m_pJunction->GetPriorityStreets(a, b);
}

int CKreuzObj::GetNonPriorityStreets(CStrStrasse** a, CStrStrasse** b) {
  if (m_AmpelType == 0 || !m_pJunction) {
    *a = nullptr;
    *b = nullptr;
    return 1;
  }
  return m_pJunction->GetNonPriorityStreets(a, b);
}

int CKreuzObj::ChangePriorityStreets(CStrStrasse* a, CStrStrasse* b, CStrStrasse* c, CStrStrasse* d) {
  if (m_AmpelType == 0 || !m_pJunction) return 1;
  return m_pJunction->ChangePriorityStreets(a, b, c, d);
}

// -------------------------------------------------------------- loads

void CKreuzObj::ResetKreuzungAuslastung() {
  for (Arm& arm : m_Arms) arm = Arm{};
  m_AnzArms = 0;
}

void CKreuzObj::SetAuslastung(int16_t armId, int flow, int capacity) {
  // An arm beyond kArms is dropped without notice; the arm's marker keeps the value it had.
  if (m_AnzArms >= kArms) return;
  Arm& arm = m_Arms[m_AnzArms++];
  arm.id = static_cast<uint16_t>(armId);
  arm.flow = flow;
  arm.capacity = capacity;
}

int CKreuzObj::GetAuslastung(int* flow, int* capacity) {
  // The count is emptied before the junction's Update, so arms reported during the update start
  // again at index 0.
  m_AnzArms = 0;
  if (m_pJunction) m_pJunction->Update();
  int f = 1, c = 0;
  if (m_AnzArms > 0) {
    int sumFlow = 0, sumCap = 0;
    for (int i = 0; i < m_AnzArms; ++i) {
      sumFlow += m_Arms[i].flow;
      sumCap += m_Arms[i].capacity;
    }
    // Integer averages over the arms: flows 300 and 500 with capacities 900 and 1000 give flow 400
    // and capacity (1 + 1900) / 2 = 950; with no arms the result is flow 1, capacity 0.
    f = sumFlow / m_AnzArms;
    c = (1 + sumCap) / m_AnzArms;
  }
  if (flow) *flow = f;
  if (capacity) *capacity = c;
  return 0;
}

double CKreuzObj::GetAuslastung24() {
  m_AnzArms = 0;
  // Only junctions with three or more streets have a daily load; a missing street or a total
  // capacity of 0 also gives 0.
  if (!m_pJunction || m_pJunction->GetAnzLinkedStreets() < 3) return 0.0;
  long flows = 0, caps = 0;
  for (int i = 0; i < m_pJunction->GetAnzLinkedStreets(); ++i) {
    CStrStrasse* s = m_pJunction->GetStreetByNR(i);
    if (!s) return 0.0;
    flows += s->GetAuslastung24();
    caps += s->GetCapacity();
  }
  // Sums before dividing: loads 1200, 800 and 400 against capacities of 2000 each give 2400 / 6000
  // = 0.4.
  return caps == 0 ? 0.0 : static_cast<double>(flows) / static_cast<double>(caps);
}

// -------------------------------------------------------------- priority

int CKreuzObj::GetPriorityRichtung(TIsoRichtung& dir) {
  CStrStrasse* a = nullptr;
  CStrStrasse* b = nullptr;
  if (!m_pJunction || GetPriorityStreets(&a, &b) != 0 || !a) return 1;
  static constexpr struct {
    short dx, dy;
    int dir;
  } kTries[] = {{1, 0, 0}, {0, 1, 3}, {-1, 0, 2}, {0, -1, 1}};
  // The axis the first priority street leaves by: the first street found
  // on that axis may be its partner across.
  for (const auto& t : kTries) {
    // The four tries map axis +x to direction 0, +y to 3, -x to 2 and -y to 1; the first axis the
    // street leaves along wins.
    if (!m_pJunction->LeavesAlong(a, t.dx, t.dy)) continue;
    dir = static_cast<TIsoRichtung>(t.dir);
    return 0;
  }
  return 1;
}

int CKreuzObj::SetPriorityRichtung(TIsoRichtung dir) {
  TIsoRichtung now{};
  // The direction is never set directly: when it differs, the pairs are swapped once, which moves
  // the priority to the other axis.
  if (GetPriorityRichtung(now) != 0 || now == dir) return 1;
  return SwapPriorityPairs();
}

std::array<CStrStrasse*, 4> CKreuzObj::PairStreets() {
  // Order: the two priority streets, then the two others; all four stay null under kind 0.
  std::array<CStrStrasse*, 4> s{};
  GetPriorityStreets(&s[0], &s[1]);
  GetNonPriorityStreets(&s[2], &s[3]);
  return s;
}

int CKreuzObj::SwapPriorityPairs() {
  auto [p1, p2, n1, n2] = PairStreets();
  // A T junction's priority road is its straight pair: its third arm
  // alone cannot take the priority from a pair. A single lit arm (the
  // other arm of its pair has no light, a one-way street leaving) may
  // take it or give it up as a pair does.
  const bool tPair = p2 && !n2 && m_pJunction && m_pJunction->GetAnzLinkedStreets() == 3;
  // Without a non-priority street there is nothing to swap, and 1 is returned.
  if (!n1 || tPair) return 1;
  // The non-priority pair is passed first, so it becomes the priority pair.
  ChangePriorityStreets(n1, n2, p1, p2);
  return 0;
}

int CKreuzObj::UpdateAmpelPos() {
  // Under code 2, or with no control, nothing is swapped and 0 is returned.
  if (m_AmpelType == 0 || m_Richtung == 2) return 0;
  return SwapPriorityPairs();
}

int CKreuzObj::ApplyPriorityCode() {
  // Code 1 asks for direction 0 and code 2 for direction 3; code 0 applies nothing and returns 1.
  if (m_Richtung == 1) return SetPriorityRichtung(static_cast<TIsoRichtung>(0));
  if (m_Richtung == 2) return SetPriorityRichtung(static_cast<TIsoRichtung>(3));
  return 1;
}

int CKreuzObj::FollowPriorityCode() {
  // Only lights (kind 2 and above) with code 1 or 2 follow their code.
  if (m_AmpelType < 2 || (m_Richtung != 1 && m_Richtung != 2) || !m_pJunction) return 1;
  auto [p1, p2, n1, n2] = PairStreets();
  // A T junction's straight pair has the priority over its third arm, as
  // when the lights are put up: an edit that made a crossing a T gives it
  // back to the pair.
  if (m_pJunction->GetAnzLinkedStreets() == 3 && p1 && !p2 && n1 && n2) return SwapPriorityPairs();
  const auto want = static_cast<TIsoRichtung>(m_Richtung == 1 ? 0 : 3);
  TIsoRichtung now{};
  if (GetPriorityRichtung(now) != 0 || now == want) return 1;
  // A swap that leaves the priority across the code's direction as well is
  // not made: each edit would swap the pairs once more.
  if (!n1 || !m_pJunction->LeavesAlong(n1, want == 0 ? 1 : 0, want == 0 ? 0 : 1)) return 1;
  return SwapPriorityPairs();
}

int CKreuzObj::CheckAmpelRichtungAfterLoad() {
  // The simulation is told first, whatever the kind; only kinds 1 and 2 then get a code brought
  // into 1..2 and applied.
  TellSimControl();
  if (m_AmpelType != 1 && m_AmpelType != 2) return 0;
  if (m_Richtung != 1 && m_Richtung != 2) m_Richtung = 1;
  ApplyPriorityCode();
  return 0;
}

bool CKreuzObj::BuildCycleWith(CKreuzObj* other) {
  if (!other || !m_pJunction || !other->m_pJunction) return false;
  // Only when this junction has at most two streets and the other fewer than three; true when
  // either leads to the other.
  if (m_pJunction->GetAnzLinkedStreets() > 2 || other->m_pJunction->GetAnzLinkedStreets() >= 3) return false;
  return m_pJunction->LeadTo(other->m_pJunction) || other->m_pJunction->LeadTo(m_pJunction);
}

int CKreuzObj::TCode() const {
  // Only T junctions get a code: emergency types 1 and 3 give 1, types 0 and 2 give 2, and any
  // other case gives 0.
  if (!m_pJunction || m_pJunction->GetAnzLinkedStreets() != 3) return 0;
  switch (m_pJunction->GetEmgType()) {
    case 1:
    case 3:
      return 1;
    case 0:
    case 2:
      return 2;
    default:
      return 0;
  }
}

// -------------------------------------------------------------- control

int CKreuzObj::SetJunctionAmpel() {
  if (!m_pJunction) return 1;
  // Passes kind, cycle and quote; 1 without a junction.
  return m_pJunction->SetAmpelData(static_cast<EAmpelType>(m_AmpelType), m_Cycle, m_Quote);
}

void CKreuzObj::GreenParts(int& priority, int& side) const {
  const float share = m_Quote * static_cast<float>(m_Cycle);
  const float rest = static_cast<float>(m_Cycle) * (1.0f - m_Quote);
  // The larger fractional part is rounded up and the other down, so the two parts add up to the
  // cycle: cycle 10 with quote 0.375 gives 3.75 and 6.25, hence priority 4 and side 6.
  const bool shareUp = rest - std::floor(rest) < share - std::floor(share);
  priority = static_cast<int>(shareUp ? std::ceil(share) : std::floor(share));
  side = static_cast<int>(shareUp ? std::floor(rest) : std::ceil(rest));
}

void CKreuzObj::TellSimControl() {
  // The simulation is reached through the junction class's shared pointer; without it or a
  // junction nothing is told.
  CSimWelt* sim = CStrJunction::m_pSimWelt;
  if (!sim || !m_pJunction) return;
  const auto id = static_cast<short>(m_pJunction->GetSimID());
  if (m_AmpelType == 0) {
    sim->SetCrossingType(id, SIM_CROSSING_NONE);
  } else if (m_AmpelType == 1) {
    sim->SetCrossingType(id, SIM_CROSSING_PRIORITY);
  } else {
    int priority = 0, side = 0;
    GreenParts(priority, side);
    sim->SetCrossingType(id, SIM_CROSSING_SIGNAL);
    // The priority green goes to the north-west go time and the side green to the north-east one.
    sim->SetNW_GoTime(id, priority);
    sim->SetNE_GoTime(id, side);
  }
}

void CKreuzObj::Book(int entry) {
  CWorldHost* host = CWorldHost::Get();
  // Adds the price of the entry to the infrastructure building costs.
  host->VarAddValue(kBuildCosts, host->GetPreis(entry, 0));
}

int CKreuzObj::ChangeAmpelType(int k) {
  // The same kind again changes nothing and returns 0; a kind outside 0..9 only warns.
  if (k == m_AmpelType) return 0;
  if (k < 0 || k > kMaxAmpelType) {
    QNO_ERROR(QNO_SEV_WARNING, "CKreuzObj: no control kind %d", k);
    return 1;
  }
  if (!m_pJunction) return 1;
  const int was = m_AmpelType;
  const int wasCode = m_Richtung;
  // Leaving a controlled state keeps the code within 1..2; coming from no control takes the T
  // code, which is 0 on a plain crossing.
  if (was != 0) {
    if (m_Richtung != 1 && m_Richtung != 2) m_Richtung = 1;
  } else {
    m_Richtung = k != 0 ? TCode() : 0;
  }
  // The old control is removed before the new one is set, so the junction never holds two.
  m_pJunction->RemoveAmpel();
  int r = 0;
  if (k != 0) r = m_pJunction->SetAmpelData(static_cast<EAmpelType>(k), m_Cycle, m_Quote);
  if (r != 0) {
    // The junction refused: it keeps the control it had and nothing is booked.
    m_Richtung = wasCode;
    m_pJunction->RemoveAmpel();
    if (was != 0) m_pJunction->SetAmpelData(static_cast<EAmpelType>(was), m_Cycle, m_Quote);
    ApplyPriorityCode();
    return r;
  }
  // Only the step from below 2 to lights costs money; a change between light kinds books nothing.
  if (k >= 2 && was < 2) Book(kPreisAmpel);
  // Sounds: 0 to 1 gives Ampel; any step into lights gives Ampel; leaving lights or dropping to 0
  // gives Wind; changes between light kinds keep the sound.
  if (k >= 2 && was < 2)
    SetSoundName("Ampel", 1);
  else if (k < 2 && (was >= 2 || k == 0))
    SetSoundName("Wind", 2);
  else if (was == 0)
    SetSoundName("Ampel", 1);
  m_AmpelType = k;
  // Below lights there is no public-transport priority.
  if (k < 2) m_NoOpnvPriority = 1;
  // Kind 0 has code 0; any other kind has at least code 1.
  if (k == 0)
    m_Richtung = 0;
  else if (m_Richtung == 0)
    m_Richtung = 1;
  ApplyPriorityCode();
  TellSimControl();
  // Right before left needs nothing of the junction.
  return k == 0 ? 0 : SetJunctionAmpel();
}

// -------------------------------------------------------------- variables

int CKreuzObj::GetVarData(const char* name, double* value) {
  if (!name || !value) return 1;
  // T junctions, their emergency type and the view rotation shape the two direction variables.
  const bool t = m_pJunction && m_pJunction->GetAnzLinkedStreets() == 3;
  const int e = m_pJunction ? m_pJunction->GetEmgType() : 0;
  const int rot = g_IsoRichtung & 3;
  if (Is(name, "KR.AMPEL")) {
    *value = m_AmpelType;
  } else if (Is(name, "KR.AMPEL.RVLSTATE")) {
    *value = m_AmpelType != 0 ? 1 : 0;
  } else if (Is(name, "KR.AMPEL.TIME")) {
    *value = m_Cycle;
  } else if (Is(name, "KR.AMPEL.QUOTE")) {
    *value = m_Quote;
  } else if (Is(name, "KR.AMPEL.COST")) {
    *value = CWorldHost::Get()->GetPreis(kPreisAmpel, 0);
  } else if (Is(name, "KR.AMPEL.SVOR") || Is(name, "KR.AMPEL.SNEBEN")) {
    int priority = 0, side = 0;
    GreenParts(priority, side);
    *value = Is(name, "KR.AMPEL.SVOR") ? priority : side;
  } else if (Is(name, "KR.AMPEL.OPNV")) {
    *value = m_NoOpnvPriority == 0 ? 1 : 0;
  } else if (Is(name, "KR.AMPEL.RICHTUNG")) {
    int v = Swapped(m_Richtung);
    if (OddRotation()) v = Swapped(v);
    // On a T junction the value moves above 2: code 1 at rotation 0 with emergency type 1 gives 2
    // + 3 + 3 = 8.
    if (t) v += 3 * ((e + rot) % 4) + 3;
    *value = v;
  } else if (Is(name, "KR.RICHTUNG.1") || Is(name, "KR.RICHTUNG.2")) {
    const bool first = Is(name, "KR.RICHTUNG.1");
    const int et = OddRotation() ? (e + 1) % 4 : e;
    int v = 0;
    // On a T junction one of the two directions reads 0, depending on the emergency type turned by
    // the view.
    if (t && (first ? (et == 1 || et == 3) : (et == 0 || et == 2))) {
      v = 0;
    } else {
      // Code 1 at even rotation gives 1 and 2, code 2 gives 2 and 1, and code 0 gives 1 and 0.
      v = first ? (m_Richtung == 2 ? 2 : 1) : (m_Richtung == 1 ? 2 : m_Richtung == 2 ? 1 : 0);
      if (OddRotation()) v = Swapped(v);
    }
    *value = v;
  } else if (Is(name, "KR.AMPEL.AUSLASTUNG") || Is(name, "KR.AMPEL.AUSLASTUNG.RELATIV")) {
    long flows = 0, caps = 0;
    for (const Arm& arm : m_Arms) {
      // Only arms whose marker is above 1 count towards the load.
      if (arm.marker <= 1) continue;
      flows += arm.flow;
      caps += arm.capacity;
    }
    if (Is(name, "KR.AMPEL.AUSLASTUNG")) {
      *value = static_cast<double>(flows);
    } else {
      // The relative load fails with 1 when the counted capacity is below 1.
      if (caps < 1) return 1;
      *value = static_cast<double>(flows) / static_cast<double>(caps);
    }
  } else {
    return CWorldObj::GetVarData(name, value);
  }
  return 0;
}

int CKreuzObj::SetVarData(const char* name, double value) {
  if (!name) return 1;
  if (Is(name, "KR.AMPEL")) {
    // The negated test also refuses NaN; a value such as 2.7 becomes kind 2.
    if (!(value >= 0.0 && value <= kMaxAmpelType)) {
      QNO_ERROR(QNO_SEV_WARNING, "CKreuzObj: no control kind %f", value);
      return 1;
    }
    return ChangeAmpelType(static_cast<int>(value));
  }
  if (Is(name, "KR.AMPEL.TIME")) {
    if (!(value >= kMinCycle && value <= kMaxCycle)) {
      QNO_ERROR(QNO_SEV_WARNING, "CKreuzObj: cycle %f out of range", value);
      // An out-of-range cycle is clamped rather than refused; NaN becomes kMinCycle.
      value = value > kMaxCycle ? kMaxCycle : kMinCycle;
    }
    m_Cycle = static_cast<int32_t>(value);
    SetJunctionAmpel();
    if (m_AmpelType >= 2) TellSimControl();
    return 0;
  }
  if (Is(name, "KR.AMPEL.QUOTE")) {
    float q = static_cast<float>(value);
    // NaN or a quote below the minimum takes the minimum.
    if (!(q >= kMinQuote)) q = kMinQuote;
    if (q > kMaxQuote) q = kMaxQuote;
    m_Quote = q;
    SetJunctionAmpel();
    if (m_AmpelType >= 2) TellSimControl();
    return 0;
  }
  if (Is(name, "KR.AMPEL.OPNV")) {
    if (m_AmpelType > 1) {
      // Switching priority on under lights books its price once; switching it off costs nothing,
      // and without lights it stays off.
      if (value != 0.0 && m_NoOpnvPriority != 0) Book(kPreisOpnv);
      m_NoOpnvPriority = value == 0.0 ? 1 : 0;
    } else {
      m_NoOpnvPriority = 1;
    }
    return 0;
  }
  if (Is(name, "KR.AMPEL.RICHTUNG")) {
    if (m_pJunction && m_pJunction->GetAnzLinkedStreets() == 3) {
      // Setting a direction on an uncontrolled crossing first puts up priority signs, which books
      // nothing.
      if (m_AmpelType == 0) ChangeAmpelType(1);
      // On a T junction the code comes from the junction's shape and the value is ignored.
      m_Richtung = TCode();
    } else {
      if (m_AmpelType == 0) ChangeAmpelType(1);
      // The value 1 stores code 2 and any other value stores code 1, exchanged again on an odd
      // rotation, matching what GetVarData reports.
      m_Richtung = value == 1.0 ? 2 : 1;
      if (OddRotation()) m_Richtung = Swapped(m_Richtung);
    }
    ApplyPriorityCode();
    SetJunctionAmpel();
    return 0;
  }
  return CWorldObj::SetVarData(name, value);
}

int CKreuzObj::GetStep(const char* name, float* step) {
  if (Is(name, "KR.AMPEL.TIME") && step) {
    *step = 10.0f;
    return 0;
  }
  return CWorldObj::GetStep(name, step);
}

int CKreuzObj::GetVarMin(const char* name, float* min) {
  if (!min) return 1;
  if (Is(name, "KR.AMPEL.TIME")) {
    *min = kMinCycle;
    return 0;
  }
  if (Is(name, "KR.AMPEL.QUOTE")) {
    *min = 0.0f;
    return 0;
  }
  return CWorldObj::GetVarMin(name, min);
}

int CKreuzObj::GetVarMax(const char* name, float* max) {
  if (!max) return 1;
  if (Is(name, "KR.AMPEL.TIME")) {
    *max = kMaxCycle;
    return 0;
  }
  if (Is(name, "KR.AMPEL.QUOTE")) {
    *max = 1.0f;
    return 0;
  }
  return CWorldObj::GetVarMax(name, max);
}

// -------------------------------------------------------------- record

int CKreuzObj::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  // The field order here is the order SerializeGameLoad reads.
  out.I32(m_AmpelType);
  out.I32(m_NoOpnvPriority);
  out.F32(m_Quote);
  out.I32(m_Cycle);
  // The cycle is written twice; loading takes the second copy.
  out.I32(m_Cycle);
  for (const Arm& arm : m_Arms) {
    out.I32(arm.marker);
    out.U16(arm.id);
    // A zero padding field follows each arm id.
    out.U16(0);
    out.I32(arm.flow);
    out.I32(arm.capacity);
  }
  out.I32(m_AnzArms);
  out.I32(m_Richtung);
  // The simulation id, or 0 without a junction; loading skips it.
  out.I32(m_pJunction ? m_pJunction->GetSimID() : 0);
  return out.Ok() ? 0 : 1;
}

int CKreuzObj::SerializeGameLoad(FILE* file) {
  // Without a junction the log names cell -1/-1.
  return m_pJunction ? SerializeGameLoad(file, m_pJunction->GetXPos(), m_pJunction->GetYPos())
                     : SerializeGameLoad(file, -1, -1);
}

int CKreuzObj::SerializeGameLoad(FILE* file, int x, int y) {
  ZorRecordReader in(file);
  const int32_t kind = in.I32();
  int32_t noOpnv = in.I32();
  float quote = in.F32();
  in.I32();
  int32_t cycle = in.I32();
  Arm arms[kArms];
  for (Arm& arm : arms) {
    arm.marker = in.I32();
    arm.id = in.U16();
    in.U16();
    arm.flow = in.I32();
    arm.capacity = in.I32();
  }
  int32_t count = in.I32();
  int32_t richtung = in.I32();
  in.I32();
  // A short record changes nothing on the crossing.
  if (!in.Ok()) {
    QNO_ERROR(QNO_SEV_ERROR, "CKreuzObj: record cut short");
    return 1;
  }
  if (kind < 0 || kind > kMaxAmpelType) {
    QNO_ERROR(QNO_SEV_ERROR, "CKreuzObj: impossible control kind %d", kind);
    return 1;
  }
  // Every setting is one the crossing window offers, and the arms hold
  // what the demand model reports (street ids, cars an hour; a marker above
  // 1 counts the arm into the crossing's load): a cycle or quote beyond
  // them would give lights negative phases.
  ZorFieldRange range;
  // Each out-of-range field is replaced, and every replacement is logged with the crossing's cell
  // below.
  range.Hold(noOpnv, 0, 1, "public transport priority");
  range.Hold(quote, kMinQuote, kMaxQuote, "green quote");
  range.Hold(cycle, kMinCycle, kMaxCycle, "cycle");
  range.Hold(richtung, 0, 2, "priority direction");
  range.Hold(count, 0, kArms, "number of arms");
  for (Arm& arm : arms) {
    range.Hold(arm.marker, 1, INT32_MAX, "arm marker");
    range.Hold(arm.id, uint16_t{0}, uint16_t{INT16_MAX}, "arm street id");
    range.Hold(arm.flow, 0, INT32_MAX, "arm flow");
    range.Hold(arm.capacity, 0, INT32_MAX, "arm capacity");
  }
  for (const ZorFieldRange::Change& c : range.Changes())
    QNO_LOG("The crossing at %d/%d: its %s %g is out of range and taken as %g", x, y, c.field, c.was, c.now);
  m_AmpelType = kind;
  // Public-transport priority survives only under lights.
  m_NoOpnvPriority = noOpnv == 0 && kind >= 2 ? 0 : 1;
  m_Cycle = cycle;
  m_Quote = quote;
  m_Richtung = richtung;
  m_AnzArms = count;
  for (int i = 0; i < kArms; ++i) m_Arms[i] = arms[i];
  // Only kind 2 gets the Ampel sound; nothing is passed to the junction or the simulation here.
  if (kind == 2) SetSoundName("Ampel", 1);
  return 0;
}

void CKreuzObj::TakeSettings(const CKreuzObj& other) {
  // Copies settings, arms and sound only; the junction and the simulation are not told.
  m_AmpelType = other.m_AmpelType;
  m_NoOpnvPriority = other.m_NoOpnvPriority;
  m_Quote = other.m_Quote;
  m_Cycle = other.m_Cycle;
  m_Richtung = other.m_Richtung;
  for (int i = 0; i < kArms; ++i) m_Arms[i] = other.m_Arms[i];
  m_AnzArms = other.m_AnzArms;
  SetSoundName(other.GetSoundName(), other.GetSoundPriority());
}

// -------------------------------------------------------------- rail

int CRailKreuz::Create() {
  CWorldObj::Create();
  m_Type = OBJ_RAIL_JUNCTION;
  return 0;
}

int CRailKreuz::OnPlayloopTurn(unsigned short x, unsigned short y) {
  if (m_pJunction) m_pJunction->OnPlayloopTurn(static_cast<short>(x), static_cast<short>(y));
  return CWorldObj::OnPlayloopTurn(x, y);
}

int CRailKreuz::GetAuslastung(int* flow, int* capacity) {
  // A rail junction reports no load: -1 for both values.
  if (flow) *flow = -1;
  if (capacity) *capacity = -1;
  return 0;
}

int CRailKreuz::OnStartOfCycle(unsigned short, unsigned short) {
  // Each cycle start marks the rail junction active.
  m_Active = 1;
  return 0;
}
