/*
 * Tests the record of a whole street, CStrStrasse. The fixture builds a bent two-piece street
 * between two junctions, registers it in the demand simulation, gives it capacities, speeds and
 * flows, stores its record and then takes the street away. A fresh simulation holding only the
 * junctions' crossings stands for a loaded game. Each test loads the record, often with bytes
 * patched at fixed offsets, and checks refusals, held numbers, links, drawing and simulation
 * registration. Load keeps a street that loaded so TearDown can unlink and destroy it, and
 * DropLoaded must run before loading the same street again into a new game.
 */
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/qno_log.h"
#include "street_scene.h"
#include "support/test_support.h"

using streettest::Pieces;
using streettest::StreetScene;
using P = std::array<int, 4>;

namespace {

// Rewinds first, so the whole file is read whatever the current position is.
std::vector<unsigned char> Contents(std::FILE* f) {
  std::vector<unsigned char> bytes;
  std::rewind(f);
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
  return bytes;
}

// Empty input gives an empty file, rewound for reading. The caller closes it.
std::FILE* FileOf(const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::tmpfile();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  return f;
}

}  // namespace

struct StreetRecord : StreetScene {
  void SetUp() override {
    StreetScene::SetUp();
    a = Junction(10, 10);
    b = Junction(14, 6);
    // The bend at (14, 10) makes the two pieces (10,10)–(14,10) and (14,10)–(14,6) that the first
    // test expects after loading.
    CStrStrasse* s = Street(a, b, STRASSE_2, {{14, 10}});
    a->LinkStreet(s);
    b->LinkStreet(s);
    ASSERT_EQ(s->InsertIntoSimWelt(), 0);
    s->SetCapacity(700);
    s->SetVelocity(8.0);
    // The backward direction goes its own speed in the simulation.
    sim.SetStreetVelocity(s->GetSimIDSecond(), 17.0);
    // Fills hour 5 of the day's flow table before storing.
    s->UpdateCarFlow24(5);
    fwd = s->GetSimID();
    bwd = s->GetSimIDSecond();
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(s->SerializeGameStore(f), 0);
    record = Contents(f);
    std::fclose(f);
    // The street goes again; loading brings it back.
    s->RemoveFromSimWelt();
    a->UnLinkStreet(s);
    b->UnLinkStreet(s);
    Forget(s);
    s->Destroy();
    delete s;
    FreshSim({a, b});
  }
  // A demand simulation as a loaded game starts with: the junctions'
  // crossings and no streets.
  void FreshSim(std::vector<CStrJunction*> junctions) {
    // The old simulation goes first, so the old and new ones never exist together.
    loadSim.reset();
    loadSim = std::make_unique<streettest::TestSim>(&loadParts);
    ASSERT_TRUE(loadSim->Create(nullptr));
    // Each crossing must get back its junction's own sim id, so the crossing ids in the record
    // resolve in the new game.
    for (CStrJunction* j : junctions) ASSERT_EQ(loadSim->AddCrossing(static_cast<short>(j->GetSimID())), j->GetSimID());
  }
  // Null when no street is registered under this id in the load simulation.
  CSimStreet* Loaded(short id) { return loadSim->GetStreet(id, 0); }
  // Takes the loaded street between a and b away again, and gives the next
  // load a new game.
  void DropLoaded(CStrStrasse* s) {
    // Only b is unlinked, because loading links the street at its end junction only, as the first
    // test checks.
    b->UnLinkStreet(s);
    s->SetJunctions(nullptr, nullptr);
    // Assumes s is the only street kept.
    streets.clear();
    s->Destroy();
    delete s;
    FreshSim({a, b});
  }
  void TearDown() override {
    // The loaded streets go while their simulation lives.
    for (CStrStrasse* s : streets) s->SetJunctions(nullptr, nullptr);
    for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
      auto* j = static_cast<CStrJunction*>(o);
      while (j->GetAnzLinkedStreets() > 0) j->UnLinkStreet(j->GetStreetByNR(0));
    }
    for (CStrStrasse* s : streets) {
      s->Destroy();
      delete s;
    }
    streets.clear();
    StreetScene::TearDown();
    loadSim.reset();
  }
  // Loads the bytes into a new street; the street is kept when it loaded.
  int Load(const std::vector<unsigned char>& bytes, CStrStrasse** out = nullptr) {
    std::FILE* f = FileOf(bytes);
    auto* s = new CStrStrasse(map, loadSim.get());
    s->Create();
    const int r = s->SerializeGameLoad(f);
    std::fclose(f);
    // The loading flag must be back at 0 after every load, whether it loaded or failed.
    EXPECT_EQ(CStrStrasse::m_InLoadFile, 0);
    if (r == 0) {
      streets.push_back(s);
      if (out) *out = s;
    } else {
      s->Destroy();
      delete s;
    }
    return r;
  }
  CStrJunction* a = nullptr;
  CStrJunction* b = nullptr;
  short fwd = 0, bwd = 0;
  std::vector<unsigned char> record;
  simtest::TestParts loadParts;
  std::unique_ptr<streettest::TestSim> loadSim;
};

TEST_F(StreetRecord, AStreetComesBackLinkedDrawnAndRegisteredWithItsSpeedsPerDirection) {
  ASSERT_GT(record.size(), static_cast<size_t>(CStrStrasse::kRecordSize));
  int16_t storedCapacity = 0;
  // Copied in native byte order: the record keeps the forward capacity at offset 4 and the
  // backward one at offset 6.
  std::memcpy(&storedCapacity, &record[4], 2);
  EXPECT_EQ(storedCapacity, 700);
  CStrStrasse* s = nullptr;
  ASSERT_EQ(Load(record, &s), 0);
  EXPECT_EQ(Pieces(s), (std::vector<P>{{10, 10, 14, 10}, {14, 10, 14, 6}}));
  EXPECT_EQ(s->GetStreetType(), STRASSE_2);
  EXPECT_EQ(s->GetStartJunction(), a);
  EXPECT_EQ(s->GetEndJunction(), b);
  // Only the end junction links the street; the start junction's loader stores it.
  EXPECT_EQ(b->GetAnzLinkedStreets(), 1);
  EXPECT_EQ(a->GetAnzLinkedStreets(), 0);
  EXPECT_EQ(s->GetSimID(), fwd);
  EXPECT_EQ(s->GetSimIDSecond(), bwd);
  ASSERT_NE(Loaded(fwd), nullptr);
  ASSERT_NE(Loaded(bwd), nullptr);
  EXPECT_EQ(Loaded(fwd)->Capacity(), 700);
  EXPECT_DOUBLE_EQ(Loaded(fwd)->Velocity(), 8.0);
  EXPECT_DOUBLE_EQ(Loaded(bwd)->Velocity(), 17.0);
  // (12, 10) lies on the first piece and (14, 8) on the second, so both pieces are drawn.
  EXPECT_EQ(ObjectAt(12, 10), s->GetWorldObj());
  EXPECT_EQ(ObjectAt(14, 8), s->GetWorldObj());
  EXPECT_EQ(s->GetLaenge(), 700);

  // A street already read is not read again.
  std::FILE* again = FileOf(record);
  // A street that has already loaded returns 1 and changes nothing, neither its pieces nor the
  // links.
  EXPECT_EQ(s->SerializeGameLoad(again), 1);
  std::fclose(again);
  EXPECT_EQ(Pieces(s).size(), 2u);
  EXPECT_EQ(b->GetAnzLinkedStreets(), 1);

  // Written again, the record is the same bytes.
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(s->SerializeGameStore(f), 0);
  // The record is unchanged by a round trip, byte for byte.
  EXPECT_EQ(Contents(f), record);
  std::fclose(f);
}

TEST_F(StreetRecord, EachDirectionTakesItsOwnCapacity) {
  std::vector<unsigned char> changed = record;
  const int16_t backward = 650;
  // Only the backward capacity changes, so the forward one still reads 700.
  std::memcpy(&changed[6], &backward, 2);
  CStrStrasse* s = nullptr;
  ASSERT_EQ(Load(changed, &s), 0);
  EXPECT_EQ(Loaded(fwd)->Capacity(), 700);
  EXPECT_EQ(Loaded(bwd)->Capacity(), 650);
  EXPECT_EQ(s->GetCapacitySecond(), 650);
}

// A saved capacity holds however small; none saved (0) gives the street
// its type's, in each direction on its own.
TEST_F(StreetRecord, ACapacityOfOneHoldsAndNoneSavedTakesTheTypes) {
  // Both cases pair 0 with 1, so each direction is tested once with none saved and once with the
  // smallest capacity.
  for (const auto& [forward, backward] : {std::pair<int16_t, int16_t>{0, 1}, std::pair<int16_t, int16_t>{1, 0}}) {
    SCOPED_TRACE(testing::Message() << forward << " / " << backward);
    std::vector<unsigned char> changed = record;
    std::memcpy(&changed[4], &forward, 2);
    std::memcpy(&changed[6], &backward, 2);
    CStrStrasse* s = nullptr;
    ASSERT_EQ(Load(changed, &s), 0);
    const int fallback = s->DefaultCapacity();
    // Requiring the fallback above 1 keeps a held 1 distinguishable from the type's capacity.
    ASSERT_GT(fallback, 1);
    ASSERT_NE(Loaded(fwd), nullptr);
    ASSERT_NE(Loaded(bwd), nullptr);
    EXPECT_EQ(Loaded(fwd)->Capacity(), forward > 0 ? forward : fallback);
    EXPECT_EQ(Loaded(bwd)->Capacity(), backward > 0 ? backward : fallback);
    // The loaded street goes again, and the next loads into a new game.
    DropLoaded(s);
  }
}

TEST_F(StreetRecord, TheDaysFlowsComeBackAndAreAveraged) {
  std::vector<unsigned char> changed = record;
  const int16_t now = 48, hour5 = 240, hour5Back = 72;
  std::memcpy(&changed[0], &now, 2);
  // The hour table starts at offset 22 with 4 bytes per hour: the forward then the backward 16-bit
  // flow. Hour 5 is therefore at offset 42.
  std::memcpy(&changed[22 + 5 * 4], &hour5, 2);
  std::memcpy(&changed[22 + 5 * 4 + 2], &hour5Back, 2);
  CStrStrasse* s = nullptr;
  ASSERT_EQ(Load(changed, &s), 0);
  EXPECT_EQ(s->GetAuslastung(), 48);
  double flow = 0;
  EXPECT_EQ(s->GetWorldObj()->GetVarData("ST.FLOW.1", &flow), 0);
  EXPECT_EQ(flow, 48);
  EXPECT_EQ(s->GetWorldObj()->GetVarData("ST.FLOW.2", &flow), 0);
  EXPECT_EQ(flow, 0);
  EXPECT_EQ(s->GetAuslastung24(5), 240);
  EXPECT_EQ(s->GetAuslastung24Second(5), 72);
  // The day's means are the sums over 24 hours: 240 / 24 = 10 forward and 72 / 24 = 3 backward.
  EXPECT_EQ(s->GetAuslastung24(), 10);
  EXPECT_EQ(s->GetAuslastung24Second(), 3);
  // The hour's flow leans on the hour before: 0.6 x 48 + 0.4 x 240.
  EXPECT_EQ(s->UpdateCarFlow24(6), 0);
  // 0.6 × 48 + 0.4 × 240 = 124.8, stored as 124. The world object's mean is then (240 + 124) / 24
  // = 15.
  EXPECT_EQ(s->GetAuslastung24(6), 124);
  EXPECT_EQ(s->GetAuslastung(), 124);
  short mean = 0;
  EXPECT_EQ(s->GetWorldObj()->GetAuslastung24(mean), 0);
  EXPECT_EQ(mean, (240 + 124) / 24);
}

TEST_F(StreetRecord, CutRecordsAreRefusedWithoutLinksOrRegistrations) {
  // The cuts fall at no bytes, inside the fixed record, one byte short of it, just past it and one
  // byte short of the whole record.
  for (size_t keep : {size_t{0}, size_t{20}, size_t{CStrStrasse::kRecordSize - 1}, size_t{CStrStrasse::kRecordSize + 3},
                      record.size() - 1}) {
    std::vector<unsigned char> cut(record.begin(), record.begin() + static_cast<long>(keep));
    EXPECT_NE(Load(cut), 0) << keep;
    EXPECT_EQ(b->GetAnzLinkedStreets(), 0) << keep;
    EXPECT_EQ(Loaded(fwd), nullptr) << keep;
    EXPECT_EQ(Loaded(bwd), nullptr) << keep;
    // Each refused load leaves nothing behind: no link, no registration and no drawn tile.
    EXPECT_EQ(GroundAt(12, 10), OBJ_NONE) << keep;
  }
}

TEST_F(StreetRecord, RecordsNamingUnknownCrossingsOrTypesAreRefused) {
  std::vector<unsigned char> strange = record;
  // 0x77 names no crossing in the load simulation, so the error log names the crossings as not
  // both in the network.
  strange[136] = 0x77;  // end crossing id
  EXPECT_NE(Load(strange), 0);
  EXPECT_EQ(b->GetAnzLinkedStreets(), 0);
  EXPECT_NE(zortest::ReadFile("errors.log").find("not both in the network"), std::string::npos);
  strange = record;
  strange[134] = 0x77;  // start crossing id
  EXPECT_NE(Load(strange), 0);
  strange = record;
  strange[16] = 7;  // no street type
  EXPECT_NE(Load(strange), 0);
  EXPECT_EQ(b->GetAnzLinkedStreets(), 0);
  EXPECT_EQ(Loaded(fwd), nullptr);
  // The untouched record still loads.
  EXPECT_EQ(Load(record), 0);
}

// A number out of its range costs that number, not the game: it is held to
// the range, the log names the street, and the street is routed with the
// held value. A speed of 0 or below would make the street cost nothing to
// travel.
TEST_F(StreetRecord, NumbersOutOfTheirRangeAreHeldToItAndTheLogNamesTheStreet) {
  // i16 writes little-endian. f64 copies the double's bytes in native order.
  auto i16 = [](int16_t v) { return std::vector<unsigned char>{static_cast<unsigned char>(v & 0xFF),
                                                               static_cast<unsigned char>((v >> 8) & 0xFF)}; };
  auto f64 = [](double v) {
    std::vector<unsigned char> out(8);
    std::memcpy(out.data(), &v, 8);
    return out;
  };
  struct Case {
    size_t offset;
    std::vector<unsigned char> bytes;
    const char* logged;
  };
  // Offsets of the fields patched: 118 and 126 are the forward and backward speeds as doubles, 8
  // the 32-bit length, 20 the bus-lane byte and 21 the traffic-guidance byte.
  const Case cases[] = {
      {118, f64(std::nan("")), "its velocity nan is out of range and taken as 2"},
      {118, f64(0.0), "its velocity 0 is out of range and taken as 2"},
      {126, f64(-5.0), "its backward velocity -5 is out of range and taken as 2"},
      {126, f64(40.0), "its backward velocity 40 is out of range and taken as 17"},
      {4, i16(-5), "its capacity -5 is out of range and taken as 0"},
      {6, i16(-600), "its backward capacity -600 is out of range and taken as 0"},
      {0, i16(-1), "its flow -1 is out of range and taken as 0"},
      {2, i16(-300), "its backward flow -300 is out of range and taken as 0"},
      {22 + 5 * 4, i16(-7), "its flow of an hour -7 is out of range and taken as 0"},
      {22 + 23 * 4 + 2, i16(-2), "its backward flow of an hour -2 is out of range and taken as 0"},
      {8, {0xFB, 0xFF, 0xFF, 0xFF}, "its length -5 is out of range and taken as 700"},
      {8, {0x00, 0x10, 0x00, 0x00}, "its length 4096 is out of range and taken as 700"},
      {20, {2}, "its bus lane 2 is out of range and taken as 1"},
      {21, {9}, "its traffic guidance 9 is out of range and taken as 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<unsigned char> changed = record;
    std::copy(c.bytes.begin(), c.bytes.end(), changed.begin() + static_cast<long>(c.offset));
    CloseErrorLog();
    OpenErrorLog("held.log");
    CStrStrasse* s = nullptr;
    const int r = Load(changed, &s);
    CloseErrorLog();
    ASSERT_EQ(r, 0);
    const std::string log = zortest::ReadFile("held.log");
    EXPECT_NE(log.find(std::string("The street from 10/10 to 14/6: ") + c.logged), std::string::npos) << log;
    // A single "out of range" line shows the patch held exactly one number.
    EXPECT_EQ(log.find("out of range"), log.rfind("out of range")) << "one number held: " << log;
    // The demand model routes with what was held: a speed between the
    // window's slowest and fastest, a capacity (the type's for none), a
    // street as long as its pieces.
    ASSERT_NE(Loaded(fwd), nullptr);
    ASSERT_NE(Loaded(bwd), nullptr);
    for (CSimStreet* loaded : {Loaded(fwd), Loaded(bwd)}) {
      EXPECT_GE(loaded->Velocity(), CStrStrasse::kSlowestVelocity);
      EXPECT_LE(loaded->Velocity(), CStrStrasse::kFastestVelocity);
      EXPECT_GT(loaded->Capacity(), 0);
      EXPECT_EQ(loaded->StreetLength(), 700);
    }
    EXPECT_GE(s->GetAuslastung(), 0);
    EXPECT_GE(s->GetAuslastungSecond(), 0);
    for (int h = 0; h < CStrStrasse::kHours; ++h) {
      EXPECT_GE(s->GetAuslastung24(h), 0);
      EXPECT_GE(s->GetAuslastung24Second(h), 0);
    }
    // Written again, the record holds the held values and loads without a
    // word.
    std::FILE* f = std::tmpfile();
    ASSERT_EQ(s->SerializeGameStore(f), 0);
    const std::vector<unsigned char> again = Contents(f);
    std::fclose(f);
    // Each case drops the street before reloading the held record, and drops it again afterwards,
    // so the next case starts in a new game.
    DropLoaded(s);
    OpenErrorLog("held.log");
    ASSERT_EQ(Load(again, &s), 0);
    CloseErrorLog();
    EXPECT_EQ(zortest::ReadFile("held.log").find("out of range"), std::string::npos);
    DropLoaded(s);
  }
}

TEST_F(StreetRecord, AOneWayStreetIsLoadedInOneDirectionOnly) {
  CStrJunction* c = Junction(30, 30);
  CStrJunction* d = Junction(35, 30);
  // This street is never linked to its junctions, and it is stored from its own simulation
  // registration.
  CStrStrasse* s = Street(c, d, STRASSE_EINBAHN);
  ASSERT_EQ(s->InsertIntoSimWelt(), 0);
  const short id = s->GetSimID();
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(s->SerializeGameStore(f), 0);
  const std::vector<unsigned char> oneWay = Contents(f);
  std::fclose(f);
  FreshSim({a, b, c, d});
  std::vector<unsigned char> withFlow = oneWay;
  // Byte 2 is the low byte of the backward flow.
  withFlow[2] = 5;  // a backward flow that a one-way street cannot have
  CStrStrasse* t = nullptr;
  ASSERT_EQ(Load(withFlow, &t), 0);
  // The loaded backward flow is kept as stored until UpdateCarFlow resets it to 0.
  EXPECT_EQ(t->GetAuslastungSecond(), 5);
  EXPECT_EQ(t->UpdateCarFlow(), 0);
  EXPECT_EQ(t->GetAuslastungSecond(), 0);
  EXPECT_EQ(t->GetCapacitySecond(), 0);
  // A one-way street is registered once, so it has no backward id or capacity.
  EXPECT_EQ(loadSim->addCalls, 1);
  EXPECT_EQ(t->GetSimID(), id);
  EXPECT_EQ(t->GetSimIDSecond(), 0);
  EXPECT_NE(Loaded(id), nullptr);
  EXPECT_EQ(t->GetStreetType(), STRASSE_EINBAHN);
}

TEST_F(StreetRecord, AStreetWithTrafficGuidanceIsStoredWithItsFlagAndLoadsWithIt) {
  CStrJunction* c = Junction(30, 30);
  CStrJunction* d = Junction(40, 30);
  CStrStrasse* s = Street(c, d, STRASSE_2);
  c->LinkStreet(s);
  d->LinkStreet(s);
  ASSERT_EQ(s->InsertIntoSimWelt(), 0);
  s->InsertIntoIsoWelt();
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(s->SerializeGameStore(f), 0);
  const std::vector<unsigned char> off = Contents(f);
  std::fclose(f);
  ASSERT_TRUE(s->SetVLS(true, true));
  f = std::tmpfile();
  ASSERT_EQ(s->SerializeGameStore(f), 0);
  const std::vector<unsigned char> on = Contents(f);
  std::fclose(f);
  // Turning traffic guidance on must change exactly one byte, from 0 to 1, and leave the record
  // the same size.
  ASSERT_EQ(on.size(), off.size());
  int changed = 0;
  for (size_t i = 0; i < on.size(); ++i)
    if (on[i] != off[i]) {
      ++changed;
      EXPECT_EQ(off[i], 0) << i;
      EXPECT_EQ(on[i], 1) << i;
    }
  EXPECT_EQ(changed, 1);
  // The stored street leaves the map, the simulation and its junctions before the "on" record is
  // loaded into a new game.
  ASSERT_TRUE(s->SetVLS(false, true));
  s->RemoveFromIsoWelt(false);
  s->RemoveFromSimWelt();
  c->UnLinkStreet(s);
  d->UnLinkStreet(s);
  FreshSim({a, b, c, d});
  CStrStrasse* t = nullptr;
  ASSERT_EQ(Load(on, &t), 0);
  EXPECT_TRUE(t->HasVLS());
}
