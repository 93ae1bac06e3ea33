/*
 * Models the road network's crossings and one-way streets for traffic loading. A street joins an
 * out side of its start crossing to an in side of its end crossing, and each crossing holds at
 * most one street per side and counts them. A crossing keeps a 4 by 4 flow matrix, indexed by in
 * side and out side, and turns it into waiting times per movement by a formula chosen from its
 * type. These stay cached until ResetCarFlow marks them stale. A street likewise caches a travel
 * time from its free-flow time and load ratio. A crossing refuses Destroy while any street is
 * attached, so streets go first.
 */
#include "sim/sim_network.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "sim/sim_error.h"

namespace {
// Delays are a diagnostic of the crossing; a saturated movement gets this
// many seconds rather than an infinite or negative figure.
constexpr int kMaxDelay = 600000;


// Truncates toward zero into 0..kMaxDelay. For example, 3.9 gives 3, -5 or NaN gives 0, and 1e9
// gives 600000.
int ClampDelay(double w) {
  if (!(w > 0.0)) return 0;  // also catches NaN
  if (w > kMaxDelay) return kMaxDelay;
  return static_cast<int>(w);
}

// Waiting time of a movement with flow q at capacity c.
int MovementDelay(double q, double c) {
  // Three regions of the load ratio x = q/c. Below 0.9 the delay is 3600/(c(1-x)). From 0.9 to
  // 1.15 it is a straight blend toward a saturated term, and above 1.15 it is the saturated term
  // alone. For example, q 360 and c 720 give x 0.5 and w = floor(3600/360 + 0.5) = 10, returned as
  // 20.
  double x;
  if (c > 1e-9)
    x = q / c;
  else
    return q > 0.0 ? kMaxDelay + 10 : 10;
  double w;
  if (x < 0.9) {
    w = std::floor(3600.0 / (c * (1.0 - x)) + 0.5);
  } else if (x < 1.15) {
    double w1 = std::floor(3600.0 / (c * 0.1) + 0.5);
    double w2 = std::floor((2.0 / c + 0.15 - 1.15 / c) * 1800.0);
    // At x = 0.9 the factor 4(x - 0.9) is 0, giving w1. At 1.15 it is 1, giving w2, so the three
    // pieces join.
    w = std::floor(w1 + (w2 - w1) * 4.0 * (x - 0.9) + 0.5);
  } else {
    w = std::floor((2.0 / c + (x - 1.0) - x / c) * 1800.0);
  }
  // Every movement gets 10 added on top of its clamped delay.
  return ClampDelay(w) + 10;
}
}  // namespace

// Saturates instead of wrapping: 40000 gives 32767 and -40000 gives -32768.
short SimFlowToShort(int flow) {
  if (flow > SHRT_MAX) return SHRT_MAX;
  if (flow < SHRT_MIN) return SHRT_MIN;
  return static_cast<short>(flow);
}

// ---------------------------------------------------------------- crossing

bool CSimCrossing::Create(const short& id, ESimCrossingType type, int nwGoTime, int neGoTime) {
  m_nIn = m_nOut = 0;
  for (int i = 0; i < 4; ++i) m_in[i] = m_out[i] = nullptr;
  std::memset(m_delay, 0, sizeof m_delay);
  std::memset(m_flow, 0, sizeof m_flow);
  m_delaysValid = 0;
  m_type = type;
  m_nwGo = nwGoTime;
  m_neGo = neGoTime;
  // Main roads start on neighbouring sides 2 and 1 (gap 1). A priority crossing therefore uses the
  // unsignalled formula until SetMainRoads picks opposite sides.
  m_main1 = 2;
  m_main2 = 1;
  // The capacity below is 3600 over the follow-up gap, about 2118 an hour with 1.7 and no
  // conflicting flow.
  m_intergreen = 7.0;
  m_followUpGap = 1.7;
  m_criticalGap = 3.6;
  m_saturationFlow = 1800;
  m_matrixIndex = -1;
  // A crossing that is already keyed keeps its key, so id is used only the first time.
  if (!IsKeyed()) SetKey(id);
  m_created = 1;
  return true;
}

bool CSimCrossing::Destroy() {
  // Refused with error 3 while any street is attached, and the counts are reported.
  if (m_nIn != 0 || m_nOut != 0) {
    SimSetError(3, "Fehler in CSimCrossing::Destroy()", "crossing %d, %d in, %d out", static_cast<int>(Key()), m_nIn,
                m_nOut);
    return false;
  }
  m_created = 0;
  return true;
}

bool CSimCrossing::AddInStreet(CSimStreet* street, const TSimDirection& side) {
  // The street being made has no id yet; its own line names it.
  const char* where = "Fehler in CSimCrossing::AddInStreet()";
  const int key = static_cast<int>(Key());
  // Each comma expression logs the error and yields false in a single return.
  if (!IsCreated()) return SimSetError(6, where, "crossing %d, side %d", key, side), false;
  if (!street) return SimSetError(2, where, "crossing %d, side %d", key, side), false;
  if (side < 0 || side >= 4) return SimSetError(16, where, "crossing %d, side %d", key, side), false;
  // A side takes one street. A second one is refused with error 23, which names the street that
  // holds the side.
  if (m_in[side])
    return SimSetError(23, where, "crossing %d, side %d held by street %d", key, side,
                       static_cast<int>(m_in[side]->Key())),
           false;
  m_in[side] = street;
  ++m_nIn;
  return true;
}

bool CSimCrossing::AddOutStreet(CSimStreet* street, const TSimDirection& side) {
  // The street being made has no id yet; its own line names it.
  const char* where = "Fehler in CSimCrossing::AddOutStreet()";
  const int key = static_cast<int>(Key());
  // The same checks and error codes as AddInStreet, applied to the out sides.
  if (!IsCreated()) return SimSetError(6, where, "crossing %d, side %d", key, side), false;
  if (!street) return SimSetError(2, where, "crossing %d, side %d", key, side), false;
  if (side < 0 || side >= 4) return SimSetError(16, where, "crossing %d, side %d", key, side), false;
  if (m_out[side])
    return SimSetError(23, where, "crossing %d, side %d held by street %d", key, side,
                       static_cast<int>(m_out[side]->Key())),
           false;
  m_out[side] = street;
  ++m_nOut;
  return true;
}

bool CSimCrossing::RemoveInStreet(CSimStreet* street, const TSimDirection& side) {
  // Clears the side only when it holds exactly this street. Anything else logs error 24 and
  // changes nothing.
  if (side >= 0 && side < 4 && street && m_in[side] == street) {
    m_in[side] = nullptr;
    --m_nIn;
  } else {
    SimSetError(24, "Fehler in CSimCrossing::RemoveInStreet()", "crossing %d, side %d, street %d",
                static_cast<int>(Key()), side, street ? static_cast<int>(street->Key()) : 0);
  }
  return false;
}

bool CSimCrossing::RemoveOutStreet(CSimStreet* street, const TSimDirection& side) {
  if (side >= 0 && side < 4 && street && m_out[side] == street) {
    m_out[side] = nullptr;
    --m_nOut;
  } else {
    SimSetError(24, "Fehler in CSimCrossing::RemoveOutStreet()", "crossing %d, side %d, street %d",
                static_cast<int>(Key()), side, street ? static_cast<int>(street->Key()) : 0);
  }
  return false;
}

bool CSimCrossing::ReportBadTurn(const TSimDirection& in, const TSimDirection& out) {
  // Logs error 12 under AddCarFlow's name for a turn between the given sides and returns false.
  SimSetError(12, "Fehler in CSimCrossing::AddCarFlow()", "crossing %d, side %d to side %d", static_cast<int>(Key()), in,
              out);
  return false;
}

bool CSimCrossing::ResetCarFlow() {
  // Clears every flow and marks the delays stale, so the next UpdateDelays recomputes them.
  std::memset(m_flow, 0, sizeof m_flow);
  m_delaysValid = 0;
  return true;
}

int CSimCrossing::CarFlow(const TSimDirection& in, const TSimDirection& out) const {
  // An out-of-range side quietly reads 0, unlike pInStreet, which logs error 12.
  if (in < 0 || in >= 4 || out < 0 || out >= 4) return 0;
  return m_flow[in][out];
}

CSimStreet* CSimCrossing::pInStreet(const TSimDirection& side) const {
  if (side < 0 || side >= 4)
    return SimSetError(12, "Fehler in CSimCrossing::pInStreet()", "crossing %d, side %d", static_cast<int>(Key()),
                       side),
           nullptr;
  return m_in[side];
}

CSimStreet* CSimCrossing::pOutStreet(const TSimDirection& side) const {
  if (side < 0 || side >= 4)
    return SimSetError(12, "Fehler in CSimCrossing::pOutStreet()", "crossing %d, side %d", static_cast<int>(Key()),
                       side),
           nullptr;
  return m_out[side];
}

bool CSimCrossing::SetCrossingType(ESimCrossingType type) {
  switch (type) {
    case SIM_CROSSING_PRIORITY:
      // The priority type is accepted only when the stored main roads pass these checks. The other
      // three types are taken as they are.
      if (m_main1 > 3 || m_main2 < 0 || m_main2 > 3) return false;
      m_type = type;
      return true;
    case SIM_CROSSING_NONE:
    case SIM_CROSSING_SIGNAL:
    case SIM_CROSSING_OTHER:
      m_type = type;
      return true;
  }
  // An unknown value logs error 15 and keeps the old type.
  SimSetError(15, "Fehler in CSimCrossing::SetCrossingType()", "crossing %d, type %d", static_cast<int>(Key()),
              static_cast<int>(type));
  return false;
}

bool CSimCrossing::SetMainRoads(TSimDirection first, TSimDirection second) {
  // Out-of-range or equal sides are rejected and the old pair is kept.
  if (first < 0 || first > 3 || second < 0 || second > 3 || first == second) return false;
  m_main1 = first;
  m_main2 = second;
  return true;
}

int CSimCrossing::InflowAt(int side) const {
  // Sums the four out flows of one in side in 64 bits and caps the total at INT_MAX.
  long long s = 0;
  for (int o = 0; o < 4; ++o) s += m_flow[side][o];
  return s > INT_MAX ? INT_MAX : static_cast<int>(s);
}

void CSimCrossing::UpdateDelays() {
  // Recomputed at most once per flow state.
  if (m_delaysValid) return;
  if (m_type == SIM_CROSSING_SIGNAL) {
    SignalDelays();
  } else if (m_type == SIM_CROSSING_NONE || m_type == SIM_CROSSING_PRIORITY) {
    // Opposite main roads give gap 2. For example, main 0 and 2 give (0 - 2 + 4) % 4 = 2, and only
    // then does a priority crossing use MainRoadDelays.
    const int gap = (m_main1 - m_main2 + 4) % 4;
    if (m_type == SIM_CROSSING_PRIORITY && gap == 2)
      MainRoadDelays();
    else
      UnsignalledDelays();
  } else {
    SimSetError(15, "Fehler in CSimCrossing::UpdateDelays()", "crossing %d, type %d", static_cast<int>(Key()),
                static_cast<int>(m_type));
  }
  // A crossing of another type logs error 15 but is still marked valid.
  m_delaysValid = 1;
}

void CSimCrossing::UnsignalledDelays() {
  // For each in side d, the turn to (d+3)%4 waits a fixed 10. The movement to (d+2)%4 yields to
  // the whole inflow of side (d+3)%4. The turns to (d+1)%4 and back to d also yield to the flow
  // from (d+2)%4 into d, and share one delay. Capacity falls exponentially as the conflicting flow
  // grows.
  auto capacity = [this](double q) { return 3600.0 / m_followUpGap * std::exp(-q * m_criticalGap / 3600.0); };
  for (int d = 0; d < 4; ++d) {
    m_delay[d][(d + 3) % 4] = 10;
    const double q1 = InflowAt((d + 3) % 4);
    m_delay[d][(d + 2) % 4] = MovementDelay(m_flow[d][(d + 2) % 4], capacity(q1));
    const double q2 = q1 + m_flow[(d + 2) % 4][d];
    const int w = MovementDelay(m_flow[d][(d + 1) % 4], capacity(q2));
    m_delay[d][(d + 1) % 4] = w;
    m_delay[d][d] = w;
  }
}

void CSimCrossing::SignalDelays() {
  // Every movement of a side gets the same delay. Even sides take the NE go time as their green
  // and odd sides the NW one. For example, go times 30 and 30 with intergreen 7 give cycle 67 and
  // r = 37/67 ≈ 0.552. With s = 1, w = floor(67 * 0.305 / 2) = 10.
  const double cycle = m_nwGo + m_neGo + m_intergreen;
  for (int d = 0; d < 4; ++d) {
    const double green = (d % 2 == 0) ? m_neGo : m_nwGo;
    // At or above the saturation flow the textbook formula divides by zero
    // or turns negative; a nearly saturated approach keeps the figure finite.
    double s = 1.0 - InflowAt(d) / m_saturationFlow;
    if (s < 0.05) s = 0.05;
    int w = 0;
    if (cycle > 0.0) {
      const double r = 1.0 - green / cycle;
      w = ClampDelay(cycle * r * r / (2.0 * s));
    }
    for (int o = 0; o < 4; ++o) m_delay[d][o] = w;
  }
}

void CSimCrossing::MainRoadDelays() {
  auto capacity = [this](double q) { return 3600.0 / m_followUpGap * std::exp(-q * m_criticalGap / 3600.0); };
  // The matrix is zeroed first, so movements not set below wait 0. Both straight directions along
  // the main road and each main side's turn to (side+3)%4 use the free capacity 3600/1.7.
  std::memset(m_delay, 0, sizeof m_delay);
  const double freeCap = 3600.0 / m_followUpGap;
  const int m1 = m_main1, m2 = m_main2;
  m_delay[m1][m2] = MovementDelay(m_flow[m1][m2], freeCap);
  m_delay[m2][m1] = MovementDelay(m_flow[m2][m1], freeCap);
  m_delay[m1][(m1 + 3) % 4] = MovementDelay(m_flow[m1][(m1 + 3) % 4], freeCap);
  m_delay[m2][(m2 + 3) % 4] = MovementDelay(m_flow[m2][(m2 + 3) % 4], freeCap);
  // The left turn from m1 yields to everything entering at m1's side.
  const int w = MovementDelay(m_flow[m2][m1], capacity(InflowAt(m1)));
  m_delay[m1][(m1 + 1) % 4] = w;
  m_delay[m1][m1] = w;
}

// ------------------------------------------------------------------ street

bool CSimStreet::Create(const short& id, CSimCrossing* start, const TSimDirection& startSide, CSimCrossing* end,
                        const TSimDirection& endSide, const int& length, double velocity, short capacity) {
  // m_guidance is cleared even when Create then fails.
  m_guidance = 0;
  const char* where = "Fehler in CSimStreet::Create()";
  const char* about = "street %d from crossing %d side %d to crossing %d side %d";
  const int a = start ? static_cast<int>(start->Key()) : 0, b = end ? static_cast<int>(end->Key()) : 0;
  if (IsCreated()) return SimSetError(6, where, about, id, a, startSide, b, endSide), false;
  // Refused when the street is already created, or when it is keyed and asked to take another id.
  if (IsKeyed() && Key() != id)
    return SimSetError(7, where, "street %d asked to be street %d", static_cast<int>(Key()), id), false;
  if (!start || !end) return SimSetError(2, where, about, id, a, startSide, b, endSide), false;
  if (startSide < 0 || startSide > 3 || endSide < 0 || endSide > 3)
    return SimSetError(16, where, about, id, a, startSide, b, endSide), false;
  // Both crossings take the street before any field is set. If the end crossing refuses, the
  // start's out side is handed back, so a failed Create leaves both crossings as they were.
  if (!start->AddOutStreet(this, startSide)) return SimSetError(23, where, about, id, a, startSide, b, endSide), false;
  if (!end->AddInStreet(this, endSide)) {
    start->RemoveOutStreet(this, startSide);
    SimSetError(23, where, about, id, a, startSide, b, endSide);
    return false;
  }
  if (!IsKeyed()) SetKey(id);
  m_start = start;
  m_end = end;
  m_startSide = startSide;
  m_endSide = endSide;
  m_flow = 0;
  // A capacity of 0 and a velocity of exactly -1.0 select the defaults.
  m_capacity = capacity == 0 ? kDefaultCapacity : capacity;
  m_velocity = velocity == -1.0 ? kDefaultVelocity : velocity;
  m_length = length;
  // Free-flow time is length over velocity. For example, length 500 at velocity 10 gives t0 50.
  m_t0 = length / m_velocity;
  // a 1 and b 4 give t = t0(1 + x^4), so at a flow equal to capacity the time doubles.
  m_a = 1.0;
  m_b = 4.0;
  m_travelTimeValid = 0;
  m_created = 1;
  return true;
}

bool CSimStreet::Destroy() {
  // A second call finds both crossings null and only clears the flag.
  if (m_start) m_start->RemoveOutStreet(this, m_startSide);
  if (m_end) m_end->RemoveInStreet(this, m_endSide);
  m_start = m_end = nullptr;
  m_created = 0;
  return true;
}

int CSimStreet::TravelTime() {
  // Cached until ResetCarFlow. For example, t0 50 with flow 600 on capacity 1200 gives x 0.5 and
  // x^4 0.0625, so t = 50 * 1.0625 + 0.5 = 53.625, stored as 53. Guidance takes 20% off before
  // rounding down.
  if (m_travelTimeValid) return m_travelTime;
  // A zero capacity is replaced here too, so the ratio never divides by zero.
  if (m_capacity == 0) m_capacity = kDefaultCapacity;
  const double x = static_cast<double>(m_flow) / m_capacity;
  // The usual exponent 4 as two squarings: a street's time is computed
  // again after every loading step that uses it, and pow() is slow.
  const double x2 = x * x;
  double t = m_t0 * (1.0 + m_a * (m_b == 4.0 ? x2 * x2 : std::pow(x, m_b))) + 0.5;
  if (m_guidance) t *= 0.8;
  // A zero or negative velocity gives an infinite or undefined t0; such a
  // street, like a hopelessly jammed one, is simply too slow to use.
  if (!(t < kMaxTravelTime))
    m_travelTime = kMaxTravelTime;
  else if (t < 0.0)
    m_travelTime = 0;
  else
    m_travelTime = static_cast<int>(std::floor(t));
  m_travelTimeValid = 1;
  return m_travelTime;
}

void CSimStreet::ResetCarFlow() {
  m_flow = 0;
  m_travelTimeValid = 0;
}

int CSimStreet::StreetLength() const {
  // Logs error 8 and returns 0 when the street is not created.
  if (!IsCreated())
    return SimSetError(8, "Fehler in CSimStreet::StreetLength()", "street %d", static_cast<int>(Key())), 0;
  return m_length;
}

size_t SimStockNetworkNodes(int crossings, int streets, size_t most) {
  // Carves shared pool blocks for the given numbers of crossings and streets, counting negatives
  // as 0. Streets get only what remains of most after the crossings, and the total carved is
  // returned.
  ZorBlockPool& pool = ZorBlockPool::Shared();
  const size_t carved = pool.Stock(sizeof(CSimCrossing), static_cast<size_t>(std::max(crossings, 0)), most);
  return carved + pool.Stock(sizeof(CSimStreet), static_cast<size_t>(std::max(streets, 0)), most - carved);
}
