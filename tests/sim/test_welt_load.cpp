// The hour that a load makes active: the loaded people's trips of the saved
// hour are taken at the load, its routing pass runs in slices on the following Computate() calls, and every
// reader of the active hour, and the start of the next hour, sees the same
// flows as a pass run at once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "sim/sim_error.h"
#include "sim/sim_hour_network.h"
#include "sim/sim_traffic_slot.h"
#include "sim_test_city.h"
#include "sim_test_grid.h"
#include "support/test_support.h"

using simtest::TestParts;
using simtest::BuildWorldGrid;
using simtest::SomeTrips;

namespace {

// The hour a load computes is the saved one, the active hour of a new world
// (6); a pass run at once on a new world computes its editing hour (7).
constexpr int kLoadedHour = 6, kEditingHour = 7;

// Every street's flow and one crossing's turning flows of the active hour.
std::vector<int> Flows(CSimWelt& w) {
  std::vector<int> flows;
  for (short s = 1; s <= 48; ++s) flows.push_back(w.CarFlow(s));
  CSimCrossing* c = w.ActiveSlot()->GetCrossing(6);
  for (int i = 0; i < 4; ++i)
    for (int o = 0; o < 4; ++o) flows.push_back(c->CarFlow(i, o));
  return flows;
}

struct LoadedWorld {
  TestParts parts;
  CSimWelt w{&parts};
  // With `hourTrips`, the file of an hour's saved trips is taken before the
  // load, and the loaded people make no trips in the loaded hour. `before`
  // runs on the built network before the load, as the street records and
  // the object list's records are read before the demand model's block.
  explicit LoadedWorld(bool load, const char* hourTrips = nullptr, const std::function<void(LoadedWorld&)>& before = {}) {
    parts.trips[kLoadedHour] = parts.trips[kEditingHour] = SomeTrips(400, 29);
    if (hourTrips) parts.trips.erase(kLoadedHour);
    EXPECT_TRUE(w.Create(nullptr));
    BuildWorldGrid(w);
    if (before) before(*this);
    if (!load) return;
    if (hourTrips) {
      FILE* f = std::fopen(hourTrips, "rb");
      EXPECT_TRUE(w.TakeHourTrips(f, static_cast<uint32_t>(zortest::ReadFile(hourTrips).size())));
      std::fclose(f);
    }
    // A saved world's date and city; the network is the one just built, as
    // the street records build it before the demand model's block is read.
    {
      TestParts other;
      CSimWelt saved(&other);
      EXPECT_TRUE(saved.Create(nullptr));
      FILE* f = std::fopen("hour.sav", "wb");
      EXPECT_TRUE(saved.Save(f));
      std::fclose(f);
    }
    FILE* f = std::fopen("hour.sav", "rb");
    EXPECT_TRUE(w.Load(f));
    std::fclose(f);
  }
};

struct LoadedHourTest : ::testing::Test {
  void TearDown() override { SimCloseErrorLog(); }
};

// The hour computed the way a load computed it all at once: the network
// started as an hour without a model step, run to its end and activated.
std::vector<int> AtOnce() {
  LoadedWorld world(false);
  world.w.StartNextIntervall(false);
  while (world.w.Computate(1) != 0) {
  }
  world.w.ActivateCalculatedSlot();
  return Flows(world.w);
}

}  // namespace

TEST_F(LoadedHourTest, ThePassRunInSlicesOrOnTheFirstReadGivesTheFlowsOfAPassRunAtOnce) {
  const std::vector<int> reference = AtOnce();
  int loaded = 0;
  for (int v : reference) loaded += v;
  ASSERT_GT(loaded, 0) << "the trips load the streets";

  LoadedWorld sliced(true);
  // The saved hour's trips were taken at the load, after the city was read.
  EXPECT_EQ(sliced.parts.city->tripHours.back(), kLoadedHour);
  EXPECT_EQ(sliced.parts.city->loadsBeforeTrips.back(), 1);
  ASSERT_TRUE(sliced.w.LoadedHourPending());
  int calls = 0;
  while (sliced.w.LoadedHourPending() && calls < 100000) {
    // The world's own hour is not held up meanwhile.
    EXPECT_EQ(sliced.w.Computate(0), 0);
    ++calls;
  }
  EXPECT_GT(calls, 1) << "the pass runs in slices";
  EXPECT_FALSE(sliced.w.LoadedHourPending());
  EXPECT_EQ(Flows(sliced.w), reference);

  LoadedWorld read(true);
  ASSERT_TRUE(read.w.LoadedHourPending());
  EXPECT_EQ(read.w.CarFlow(1), reference[0]);
  EXPECT_FALSE(read.w.LoadedHourPending());
  EXPECT_EQ(Flows(read.w), reference);
  EXPECT_EQ(read.w.Date().TicksFromStart(), 6) << "the saved date";
}

TEST_F(LoadedHourTest, TheNextHourStartsOnTheFinishedLoadedHour) {
  const std::vector<int> reference = AtOnce();
  LoadedWorld world(true);
  ASSERT_TRUE(world.w.LoadedHourPending());
  ASSERT_GT(world.w.StartNextIntervall(true), 0);
  EXPECT_FALSE(world.w.LoadedHourPending());
  CSimTrafficSlot* loaded = world.w.ActiveSlot();
  // The new hour computes beside the loaded one, which stays active until
  // the new one is activated.
  while (world.w.Computate(1) != 0) {
  }
  EXPECT_EQ(Flows(world.w), reference);
  EXPECT_TRUE(world.w.ActivateCalculatedSlot());
  EXPECT_NE(world.w.ActiveSlot(), loaded);
}

TEST_F(LoadedHourTest, AWorldDestroyedWithItsPassPendingStartsClean) {
  LoadedWorld world(true);
  ASSERT_TRUE(world.w.LoadedHourPending());
  ASSERT_TRUE(world.w.Destroy());
  EXPECT_FALSE(world.w.LoadedHourPending());
  ASSERT_TRUE(world.w.Create(nullptr));
  EXPECT_FALSE(world.w.LoadedHourPending());
  BuildWorldGrid(world.w);
  FILE* f = std::fopen("hour.sav", "rb");
  ASSERT_TRUE(world.w.Load(f));
  std::fclose(f);
  EXPECT_TRUE(world.w.LoadedHourPending());
  EXPECT_EQ(Flows(world.w), AtOnce());
}

// The trips an hour was computed with, saved and taken for the next load,
// compute the loaded hour in place of the loaded people's trips of that
// hour. A list with a trip of no known mode, an oversized trip or a count
// that does not match its bytes is refused and leaves no trips behind.
TEST_F(LoadedHourTest, TheHoursSavedTripsComputeTheLoadedHour) {
  const std::vector<int> reference = AtOnce();
  {
    LoadedWorld world(false);
    world.w.StartNextIntervall(false);
    while (world.w.Computate(1) != 0) {
    }
    world.w.ActivateCalculatedSlot();
    FILE* f = std::fopen("trips.sav", "wb");
    ASSERT_TRUE(world.w.SaveHourTrips(f));
    std::fclose(f);
    EXPECT_EQ(zortest::ReadFile("trips.sav").size(), world.w.HourTripsSize());
    EXPECT_EQ(world.w.HourTripsSize(), 4u + 400u * 16u);
  }
  LoadedWorld loaded(true, "trips.sav");
  EXPECT_EQ(Flows(loaded.w), reference);
  // Asked for once, by the new world's first hour, and not by the load.
  const std::vector<int>& asked = loaded.parts.city->tripHours;
  EXPECT_EQ(std::count(asked.begin(), asked.end(), kLoadedHour), 1) << "the loaded people's trips are not asked for";

  const std::string good = zortest::ReadFile("trips.sav");
  std::string unknownMode = good, oversized = good, miscounted = good;
  unknownMode[4] = 2;
  for (int i = 0; i < 4; ++i) oversized[4 + 12 + static_cast<size_t>(i)] = '\x7f';
  miscounted[0] = static_cast<char>(miscounted[0] + 1);
  for (const std::string& bytes : {unknownMode, oversized, miscounted}) {
    zortest::WriteFile("bad.sav", bytes);
    FILE* f = std::fopen("bad.sav", "rb");
    EXPECT_FALSE(loaded.w.TakeHourTrips(f, static_cast<uint32_t>(bytes.size())));
    std::fclose(f);
  }
  // Refused lists leave nothing for a load: the hour comes from the people.
  FILE* f = std::fopen("hour.sav", "rb");
  ASSERT_TRUE(loaded.w.Load(f));
  std::fclose(f);
  EXPECT_EQ(loaded.parts.city->tripHours.back(), kLoadedHour);
}

namespace {

// A slot's network as text, crossing by crossing and street by street: the
// ids, ends and sides, lengths, capacities, guidance and free-flow times,
// the crossings' control and go times.
std::string NetworkText(const CSimTrafficSlot& slot) {
  std::string text;
  char line[160];
  for (const CSimCrossing* c : slot.Crossings())
    if (c->IsCreated() && c->Key() > 0) {
      std::snprintf(line, sizeof line, "C%ld %d %d %d\n", c->Key(), c->CrossingType(), c->NW_GoTime(), c->NE_GoTime());
      text += line;
    }
  for (const CSimStreet* s : slot.Streets())
    if (s->IsCreated() && s->Key() > 0) {
      std::snprintf(line, sizeof line, "S%ld %ld/%d %ld/%d %d %d %d %.6f\n", s->Key(), s->pStartCrossing()->Key(),
                    s->StartSide(), s->pEndCrossing()->Key(), s->EndSide(), s->StreetLength(), s->Capacity(),
                    s->Vls() ? 1 : 0, s->FreeFlowTime());
      text += line;
    }
  return text;
}

std::string Bytes(const CSimHourNetwork& changes) {
  FILE* f = std::fopen("net.sav", "wb");
  EXPECT_TRUE(changes.Save(f));
  std::fclose(f);
  return zortest::ReadFile("net.sav");
}

// Reads the record from a file in which more bytes follow it, as the next
// records of a savegame do.
bool Read(CSimHourNetwork& changes, const std::string& bytes) {
  zortest::WriteFile("net.sav", bytes + std::string(64, '\0'));
  FILE* f = std::fopen("net.sav", "rb");
  const bool ok = changes.Load(f, static_cast<uint32_t>(bytes.size()));
  std::fclose(f);
  return ok;
}

}  // namespace

// The network an hour was routed on, told by how it differs from the one
// edited since (a crossing and its streets added, a street removed, one
// relinked, two crossings merged, lights set, a capacity and guidance
// changed), written and read back, makes a copy of the edited network the
// hour's again, and that copy differs from the edited one by the same
// record. A record out of its ranges or its length is refused; one naming a
// street the network lacks does not fit it.
TEST_F(LoadedHourTest, TheHoursNetworkTakesTheEditsSinceItsStartBack) {
  LoadedWorld world(false);
  CSimWelt& w = world.w;
  // The hour guides the traffic on a street that goes, and routes a street
  // that is relinked by the free-flow time of its first speed.
  ASSERT_TRUE(w.SetStreetVls(2, true));
  ASSERT_TRUE(w.SetStreetVelocity(3, 20.0));
  w.StartNextIntervall(false);
  while (w.Computate(1) != 0) {
  }
  w.ActivateCalculatedSlot();
  CSimTrafficSlot& hour = *w.ActiveSlot();
  CSimTrafficSlot& editing = *w.EditingSlot();
  const std::string before = NetworkText(hour);
  // A free-flow time alone (the speed set before the copy) is no change of
  // the network: the free-flow times travel on their own.
  EXPECT_TRUE(CSimHourNetwork::Between(hour, editing).Empty());

  // Two crossings off the grid's east side, each with a street there and
  // back, the second merged into the first.
  const short east = static_cast<short>(w.AddCrossing(0)), merged = static_cast<short>(w.AddCrossing(0));
  ASSERT_GT(w.AddStreet(16, 1, east, 3, 420, 0), 0);
  ASSERT_GT(w.AddStreet(east, 3, 16, 1, 420, 0), 0);
  ASSERT_GT(w.AddStreet(12, 1, merged, 0, 380, 0), 0);
  ASSERT_GT(w.AddStreet(merged, 0, 12, 1, 380, 0), 0);
  ASSERT_TRUE(w.MergeCrossings(east, merged));
  // The first crossing's way east goes, and its way south leaves by that
  // side instead.
  ASSERT_TRUE(w.RemoveStreet(1));
  ASSERT_TRUE(w.RemoveStreet(2));
  ASSERT_TRUE(w.RelinkStreet(3, 1, 1, 5, 0, 275));
  // The north-east corner goes with its streets.
  for (short street : {9, 10, 13, 14}) ASSERT_TRUE(w.RemoveStreet(street));
  ASSERT_TRUE(w.RemoveCrossing(4));
  ASSERT_TRUE(w.SetCrossingType(6, SIM_CROSSING_SIGNAL));
  ASSERT_TRUE(w.SetNW_GoTime(6, 40));
  ASSERT_TRUE(w.SetNE_GoTime(6, 25));
  ASSERT_TRUE(w.SetStreetCapacity(15, 900));
  ASSERT_TRUE(w.SetStreetVls(12, true));
  const std::string edited = NetworkText(editing);
  ASSERT_NE(edited, before);

  const CSimHourNetwork changes = CSimHourNetwork::Between(hour, editing);
  const std::string bytes = Bytes(changes);
  EXPECT_EQ(bytes.size(), changes.Size());
  CSimHourNetwork read;
  ASSERT_TRUE(Read(read, bytes));
  EXPECT_EQ(Bytes(read), bytes);
  // The hour had the corner, crossing 6 without lights, and its streets 1
  // to 3, 9 to 14 as built and 15 of its first capacity.
  EXPECT_EQ(read.HighestCrossing(), 6);
  EXPECT_EQ(read.HighestStreet(), 15);

  CSimTrafficSlot copy(nullptr, nullptr);
  ASSERT_TRUE(copy.Create(99, editing.Date(), &editing));
  ASSERT_TRUE(read.ApplyTo(copy));
  EXPECT_EQ(NetworkText(copy), before);
  EXPECT_EQ(Bytes(CSimHourNetwork::Between(copy, editing)), bytes);
  EXPECT_EQ(NetworkText(editing), edited);

  // Each field of the first crossing, crossing gone, street and street
  // gone out of its range, a count beyond the record and the record cut
  // short.
  const size_t crossings = changes.crossings.size(), gone = changes.crossingsGone.size();
  const size_t firstGone = 4 + crossings * CSimHourNetwork::kCrossingBytes + 4;
  const size_t firstStreet = firstGone + 2 * gone + 4;
  const size_t streetGone = firstStreet + changes.streets.size() * CSimHourNetwork::kStreetBytes + 4;
  ASSERT_GT(crossings, 0u);
  ASSERT_GT(gone, 0u);
  ASSERT_GT(changes.streets.size(), 0u);
  ASSERT_GT(changes.streetsGone.size(), 0u);
  auto with = [&bytes](size_t at, auto value) {
    std::string bad = bytes;
    std::memcpy(&bad[at], &value, sizeof value);
    return bad;
  };
  const double nan = std::nan("");
  const std::pair<std::string, const char*> bad[] = {
      {with(4, int16_t{0}), "crossing id"},
      {with(4, int16_t{-2}), "crossing id"},
      {with(4 + 2, uint8_t{4}), "control"},
      {with(4 + 3, int32_t{-1}), "go time"},
      {with(4 + 7, int32_t{CSimHourNetwork::kMostGoTime + 1}), "go time"},
      {with(firstGone, int16_t{0}), "crossing gone"},
      {with(firstStreet, int16_t{0}), "street id"},
      {with(firstStreet + 2, int16_t{0}), "start"},
      {with(firstStreet + 4, uint8_t{4}), "start side"},
      {with(firstStreet + 5, int16_t{-1}), "end"},
      {with(firstStreet + 7, uint8_t{4}), "end side"},
      {with(firstStreet + 8, int32_t{-1}), "length"},
      {with(firstStreet + 12, 0.0), "velocity"},
      {with(firstStreet + 12, nan), "velocity"},
      {with(firstStreet + 20, int16_t{0}), "capacity"},
      {with(firstStreet + 22, uint8_t{2}), "guidance"},
      {with(firstStreet + 23, -1.0), "free-flow time"},
      {with(firstStreet + 23, nan), "free-flow time"},
      {with(firstStreet + 23, CSimStreet::kMaxTravelTime + 1.0), "free-flow time"},
      {with(streetGone, int16_t{0}), "street gone"},
      {with(0, uint32_t(crossings + 1)), "crossing count"},
      {with(firstStreet - 4, uint32_t(changes.streets.size() + 1)), "street count"},
      {bytes.substr(0, bytes.size() - 1), "cut"},
      {bytes.substr(0, 2), "cut in a count"}};
  for (const auto& [record, what] : bad) {
    CSimHourNetwork refused = read;
    EXPECT_FALSE(Read(refused, record)) << what;
    EXPECT_EQ(Bytes(refused), bytes) << what << ": a refused record leaves what was read before";
  }
  // Changes that do not fit the edited network: a street it does not have
  // goes, a street the hour had is made twice, a crossing goes with its
  // streets still there, a street is made again from a side that another
  // takes.
  ASSERT_TRUE(w.RemoveStreet(40));
  std::vector<CSimHourNetwork> unfit(4, read);
  unfit[0].streetsGone.push_back(40);
  unfit[1].streets.push_back(read.streets.front());
  unfit[2].crossingsGone.push_back(7);
  for (CSimHourNetwork::Street& s : unfit[3].streets)
    if (s.id == 3) s.startSide = 1;
  for (size_t i = 0; i < unfit.size(); ++i) {
    CSimTrafficSlot other(nullptr, nullptr);
    ASSERT_TRUE(other.Create(98, editing.Date(), &editing));
    EXPECT_FALSE(unfit[i].ApplyTo(other)) << i;
  }
}

namespace {

// The record of the hour under way as the world writes it.
std::string NextHourBytes(const CSimWelt& w) {
  FILE* f = std::fopen("next.sav", "wb");
  EXPECT_TRUE(w.SaveNextHour(f));
  std::fclose(f);
  return zortest::ReadFile("next.sav");
}

bool TakeNextHour(CSimWelt& w, const std::string& bytes) {
  zortest::WriteFile("next.sav", bytes + std::string(64, '\0'));
  FILE* f = std::fopen("next.sav", "rb");
  const bool ok = w.TakeNextHour(f, static_cast<uint32_t>(bytes.size()));
  std::fclose(f);
  return ok;
}

// The player's edits while the hour is computed: a street goes, another is
// slowed, a crossing off the grid's east side is made with a street to it.
void EditWhileComputing(CSimWelt& w) {
  ASSERT_TRUE(w.RemoveStreet(20));
  ASSERT_TRUE(w.SetStreetVelocity(21, 2.0));
  const short east = static_cast<short>(w.AddCrossing(0));
  ASSERT_GT(w.AddStreet(16, 1, east, 3, 420, 0), 0);
}

}  // namespace

// The hour being computed when a world is saved, its trips taken and some
// of its routing steps made, after which the player edits the network: a
// load of the edited network with the record computes that hour on the
// network as it stood when its computation began, from the trips it took
// then (the loaded people would make others), and it ends with the flows
// of the hour computed without a save; so does the hour saved once routed,
// its model step due. Steps beyond the hour's are its end; an hour whose
// trips were not yet taken takes them after the load.
// A record out of its ranges or its length is refused.
TEST_F(LoadedHourTest, TheHourUnderWayAtASaveIsRoutedOnItsNetworkAndTripsAfterTheLoad) {
  LoadedWorld played(false);
  CSimWelt& a = played.w;
  EXPECT_EQ(a.NextHourSize(), 0u) << "no hour is under way";
  a.StartNextIntervall(true);
  EXPECT_EQ(a.ComputateState(), 2);
  const std::string untaken = NextHourBytes(a);
  EXPECT_EQ(untaken.size(), a.NextHourSize());
  for (int i = 0; i < 100 && a.ComputateState() != 4; ++i) a.Computate(1);
  for (int i = 0; i < 4; ++i) ASSERT_EQ(a.Computate(1), 4);
  ASSERT_NO_FATAL_FAILURE(EditWhileComputing(a));
  const std::string bytes = NextHourBytes(a);
  ASSERT_EQ(bytes.size(), a.NextHourSize());
  const size_t tripsAt = bytes.size() - a.ComputingSlot()->TripsSize();
  // Saved again once the hour is routed, its model step due.
  std::string routed;
  while (a.Computate(1) != 0)
    if (a.ComputateState() == 5 && routed.empty()) routed = NextHourBytes(a);
  ASSERT_FALSE(routed.empty());
  EXPECT_EQ(a.NextHourSize(), 0u) << "the hour is done and waits only to be made active";
  ASSERT_TRUE(a.ActivateCalculatedSlot());
  const std::vector<int> reference = Flows(a);
  ASSERT_GT(reference[19], 0) << "the street that goes carries the hour's traffic";

  // Loaded with the record (its steps, or more than the hour has), or
  // without it: the hour's flows, and whether its steps ran out at the load.
  auto loaded = [](const std::string& record, int stateAfterLoad) {
    LoadedWorld world(true, nullptr, [&record](LoadedWorld& l) {
      ASSERT_NO_FATAL_FAILURE(EditWhileComputing(l.w));
      l.parts.city->tripsByHour[kEditingHour] = SomeTrips(300, 31);
      if (!record.empty()) {
        EXPECT_TRUE(TakeNextHour(l.w, record));
      }
    });
    EXPECT_EQ(world.w.ComputateState(), stateAfterLoad);
    const size_t stepped = world.parts.city->steppedHours.size();
    if (stateAfterLoad == 0) world.w.StartNextIntervall(true);
    while (world.w.Computate(1) != 0) {
    }
    EXPECT_TRUE(world.w.ActivateCalculatedSlot());
    EXPECT_EQ(world.w.Date().Hour(), kEditingHour);
    EXPECT_EQ(world.w.EditingSlot()->Date().Hour(), kEditingHour + 1);
    EXPECT_EQ(world.parts.city->steppedHours.size(), stepped + 1) << "the hour's model step, once";
    return std::make_pair(Flows(world.w), world.parts.city->tripHours);
  };
  const auto [flows, tripHours] = loaded(bytes, 4);
  EXPECT_EQ(flows, reference);
  EXPECT_EQ(std::count(tripHours.begin(), tripHours.end(), kEditingHour), 0) << "the hour's trips came with it";
  std::string beyond = bytes;
  const uint32_t most = UINT32_MAX;
  std::memcpy(&beyond[1], &most, 4);
  EXPECT_EQ(loaded(beyond, 5).first, reference);
  EXPECT_EQ(loaded(routed, 5).first, reference);
  EXPECT_NE(loaded("", 0).first, reference) << "without the record the hour is routed otherwise";
  EXPECT_EQ(loaded(untaken, 2).second.back(), kEditingHour) << "trips not yet taken are taken after the load";

  // A stage of its own, steps before the trips, trips not yet taken
  // followed by some, the trips' count beyond the record, and the record
  // cut in the trips, in their count and in its head.
  auto with = [&bytes](size_t at, auto value) {
    std::string bad = bytes;
    std::memcpy(&bad[at], &value, sizeof value);
    return bad;
  };
  std::string stepsUntaken = untaken, tripsUntaken = with(1, uint32_t{0});
  stepsUntaken[1] = 1;
  tripsUntaken[0] = 2;
  const std::pair<std::string, const char*> bad[] = {
      {with(0, uint8_t{3}), "stage"},
      {with(0, uint8_t{0}), "stage"},
      {stepsUntaken, "steps before the trips"},
      {tripsUntaken, "untaken trips followed by trips"},
      {untaken + std::string(4, '\0'), "untaken trips followed by a count"},
      {with(tripsAt, uint32_t{UINT32_MAX}), "trip count"},
      {bytes.substr(0, bytes.size() - 1), "cut in the trips"},
      {bytes.substr(0, tripsAt + 2), "cut in the trips' count"},
      {bytes.substr(0, 4), "cut in the head"}};
  for (const auto& [record, what] : bad) {
    LoadedWorld refused(false);
    EXPECT_FALSE(TakeNextHour(refused.w, record)) << what;
  }
}
