/*
 * Tests street pieces and the extra parts they carry: plain extra parts, bridges and level
 * crossings, held in a part list. Tests without the fixture build pieces with no map and check
 * geometry, hit tests, turning and list copying. The StreetScene tests put river and rail tiles on
 * a map, so a piece's Create builds a bridge or a level crossing itself. The part list is then
 * drawn into the iso world and removed again, and the ground under it must come back. Records are
 * stored to temporary files, patched byte by byte and loaded again, to check round trips, refusals
 * and the holding of out-of-range numbers.
 */
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "support/test_support.h"
#include "street_scene.h"

using streettest::kRiverTile;
using streettest::StreetScene;

namespace {

// Built with the default constructor, unlike the scene tests that pass the map, with no part list
// and rail testing off. The tests that use it therefore see geometry and lists only. The caller
// owns the returned piece.
std::unique_ptr<CStrStrassenTeil> Piece(int sx, int sy, int ex, int ey) {
  auto p = std::make_unique<CStrStrassenTeil>();
  p->Create(static_cast<short>(sx), static_cast<short>(sy), static_cast<short>(ex), static_cast<short>(ey), nullptr,
            false, STRASSE_1);
  return p;
}

// A plain extra part from (sx, sy) to (ex, ey).
CStrExtTeil* Part(int sx, int sy, int ex, int ey) {
  auto* t = new CStrExtTeil;
  t->Create(static_cast<short>(sx), static_cast<short>(sy), STRASSE_1);
  // Create takes only the start, so the end is set afterwards.
  t->SetEndPoint(static_cast<short>(ex), static_cast<short>(ey));
  return t;
}

}  // namespace

// Direction values used throughout: 0 runs to +x, 1 to +y, 2 to -x and 3 to -y. The bridge test
// further down confirms 0 for +x.
TEST(StreetPiece, LengthHitsAndStepsFollowTheAxis) {
  auto single = Piece(5, 5, 5, 5);
  // Both lengths here fit 100 per tile of extent less 100: 0 × 100 − 100 = −100 for a single tile,
  // and 4 × 100 − 100 = 300 for the piece from x 10 to 6. A piece whose ends coincide hits no
  // point, not even its own tile.
  EXPECT_EQ(single->CalcLaenge(), -100);
  EXPECT_FALSE(single->PointHitStreet(5, 5));

  auto alongX = Piece(10, 4, 6, 4);
  EXPECT_EQ(alongX->CalcLaenge(), 300);
  // Preset to 9 so the test proves CalcM writes both outputs. The piece runs from x 10 down to 6,
  // which gives (−1, 0).
  signed char dx = 9, dy = 9;
  alongX->CalcM(dx, dy);
  EXPECT_EQ(dx, -1);
  EXPECT_EQ(dy, 0);
  CIsoRichtung r;
  alongX->CalcRichtung(r);
  EXPECT_EQ(r.GetValue(), 2);
  // Every tile from 6 to 10 hits, both ends included. Tiles 5 and 11 lie just outside, and (8, 5)
  // lies off the line.
  for (int x = 6; x <= 10; ++x) EXPECT_TRUE(alongX->PointHitStreet(static_cast<short>(x), 4)) << x;
  EXPECT_FALSE(alongX->PointHitStreet(5, 4));
  EXPECT_FALSE(alongX->PointHitStreet(11, 4));
  EXPECT_FALSE(alongX->PointHitStreet(8, 5));

  auto alongY = Piece(3, 2, 3, 7);
  alongY->CalcRichtung(r);
  EXPECT_EQ(r.GetValue(), 1);
  EXPECT_TRUE(alongY->PointHitStreet(3, 2));
  EXPECT_TRUE(alongY->PointHitStreet(3, 7));
  EXPECT_FALSE(alongY->PointHitStreet(4, 5));
  // The temporary piece lives until the end of the full expression, so its direction is read
  // before it is destroyed.
  Piece(3, 7, 3, 2)->CalcRichtung(r);
  EXPECT_EQ(r.GetValue(), 3);
}

// a runs along x = 5 from y 0 to 10, and b runs along y = 4 from x 0 to 9. They cross at (5, 4),
// strictly inside both, and the test checks that the result is the same from either side.
TEST(StreetPiece, OnlyCrossingPiecesHitEachOtherStrictlyInside) {
  auto a = Piece(5, 0, 5, 10);
  auto b = Piece(0, 4, 9, 4);
  short x = 0, y = 0;
  ASSERT_TRUE(a->Hit(b.get(), x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  // The outputs are reset so the second call is shown to write them itself.
  x = y = 0;
  ASSERT_TRUE(b->Hit(a.get(), x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  // Touching at an end is no crossing, nor are parallel pieces.
  EXPECT_FALSE(a->Hit(Piece(5, 10, 9, 10).get(), x, y));
  EXPECT_FALSE(a->Hit(Piece(0, 0, 5, 0).get(), x, y));
  EXPECT_FALSE(a->Hit(Piece(5, 12, 9, 12).get(), x, y));
  EXPECT_FALSE(a->Hit(Piece(6, 0, 6, 10).get(), x, y));
  EXPECT_FALSE(b->Hit(Piece(6, 5, 9, 5).get(), x, y));
  EXPECT_FALSE(a->Hit(nullptr, x, y));
}

// dx and dy start at 7, and each later call begins with the previous call's outputs. The expected
// values therefore prove that every call overwrites both outputs, even where they come out (0, 0).
TEST(StreetPiece, BendOffsetsLookIntoThePieceFromEitherEnd) {
  signed char dx = 7, dy = 7;
  Piece(2, 2, 8, 2)->FixeKurvenOff(dx, dy, true);
  EXPECT_EQ(dx, 1);
  EXPECT_EQ(dy, 0);
  Piece(2, 2, 8, 2)->FixeKurvenOff(dx, dy, false);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 0);
  Piece(2, 8, 2, 2)->FixeKurvenOff(dx, dy, false);
  EXPECT_EQ(dx, 0);
  EXPECT_EQ(dy, 1);
}

TEST(StreetPiece, TurnAndMovesChangeTheEndsAndTheParts) {
  // A null list is ignored and leaves the piece without a list.
  auto p = Piece(1, 1, 1, 9);
  p->AddExtraTeilList(nullptr);
  EXPECT_EQ(p->GetExtraTeilList(), nullptr);
  CStrExtTlList parts;
  parts.Create();
  // The part covers y 3 to 5 on the piece's line. The piece takes its own list, as the copy check
  // further down shows for the copy constructor.
  parts.AddTail(Part(1, 3, 1, 5), 0);
  p->AddExtraTeilList(&parts);
  // Turning the piece exchanges its ends and turns the parts in its own list too: the part now
  // runs from y 5 back to 3.
  p->Turn();
  EXPECT_EQ(p->GetStartY(), 9);
  EXPECT_EQ(p->GetEndY(), 1);
  auto* part = static_cast<CStrExtTeil*>(p->GetExtraTeilList()->GetHead());
  EXPECT_EQ(part->GetStartY(), 5);
  EXPECT_EQ(part->GetEndY(), 3);
  EXPECT_EQ(part->GetRichtung().GetValue(), 2);
  // The moves are relative offsets: the start goes from 9 to 10 and the end from 1 to 0.
  p->MoveStartPoint(0, 1);
  p->MoveEndPoint(0, -1);
  EXPECT_EQ(p->GetStartY(), 10);
  EXPECT_EQ(p->GetEndY(), 0);
  // A copy takes the coordinates and its own copy of the parts.
  CStrStrassenTeil copy(p.get());
  EXPECT_EQ(copy.GetStartY(), 10);
  ASSERT_NE(copy.GetExtraTeilList(), nullptr);
  EXPECT_NE(copy.GetExtraTeilList(), p->GetExtraTeilList());
  // Tile (1, 4) lies inside the copied part, which covers y 3 to 5.
  EXPECT_TRUE(copy.HasExtraTeilAt(1, 4));
  // parts was set up with Create and is closed with Destroy.
  parts.Destroy();
}

// Pins what the generic hit test returns. Along x the start tile (4, 6) is not hit although the
// end tile (8, 6) is; along y both ends are hit. The turned-part test further down shows that this
// exclusion follows the start, not a fixed coordinate.
TEST(StreetExtraPart, TheGenericHitIsUndefinedAtTheStartOfAPartAlongX) {
  std::unique_ptr<CStrExtTeil> p(Part(4, 6, 8, 6));
  EXPECT_FALSE(p->PointHitExtraTeil(4, 6));
  EXPECT_TRUE(p->PointHitExtraTeil(5, 6));
  EXPECT_TRUE(p->PointHitExtraTeil(8, 6));
  EXPECT_FALSE(p->PointHitExtraTeil(9, 6));
  EXPECT_FALSE(p->PointHitExtraTeil(5, 7));
  std::unique_ptr<CStrExtTeil> q(Part(4, 6, 4, 9));
  EXPECT_TRUE(q->PointHitExtraTeil(4, 6));
  EXPECT_TRUE(q->PointHitExtraTeil(4, 9));
  EXPECT_FALSE(q->PointHitExtraTeil(4, 10));
}

// The range counts when it contains the part, as 2..9 does around 5..7, or when it starts inside
// it, as 6..9 does. It does not count when it lies wholly beyond, wholly before, or on another
// line.
TEST(StreetExtraPart, RangeOfAPieceContainsOrOverlapsThePart) {
  std::unique_ptr<CStrExtTeil> p(Part(3, 5, 3, 7));
  EXPECT_TRUE(p->IsInRange(3, 2, 3, 9));   // within
  EXPECT_TRUE(p->IsInRange(3, 6, 3, 9));   // overlapping
  EXPECT_FALSE(p->IsInRange(3, 8, 3, 9));  // beyond the part
  EXPECT_FALSE(p->IsInRange(3, 0, 3, 4));  // before it
  EXPECT_FALSE(p->IsInRange(4, 5, 9, 5));  // another line
  std::unique_ptr<CStrExtTeil> q(Part(5, 3, 7, 3));
  EXPECT_TRUE(q->IsInRange(2, 3, 9, 3));
  EXPECT_FALSE(q->IsInRange(8, 3, 12, 3));
  EXPECT_FALSE(q->IsInRange(2, 4, 9, 4));
}

// source holds a bridge over x 2..4 and a plain part over x 6..7, both inside the piece's range
// 0..9. Both are taken into the piece's list.
TEST(StreetExtraPart, AddingPartsThatArePresentAddsNothingAndCopiesKeepTheirKind) {
  CStrExtTlList source;
  source.Create();
  auto* bridge = new CStrBride;
  bridge->Create(2, 0, STRASSE_1);
  bridge->SetEndPoint(4, 0);
  source.AddTail(bridge, 0);
  source.AddTail(Part(6, 0, 7, 0), 0);
  auto p = Piece(0, 0, 9, 0);
  p->AddExtraTeilList(&source);
  ASSERT_NE(p->GetExtraTeilList(), nullptr);
  EXPECT_EQ(p->GetExtraTeilList()->GetNumber(), 2u);
  // The taken entry is still a CStrBride, not a plain part, so the list takes each entry with its
  // own kind.
  EXPECT_NE(dynamic_cast<CStrBride*>(p->GetExtraTeilList()->GetHead()), nullptr);
  // Adding the same list a second time leaves the count at 2: entries already present are not
  // added again.
  p->AddExtraTeilList(&source);
  EXPECT_EQ(p->GetExtraTeilList()->GetNumber(), 2u);
  EXPECT_TRUE(p->GetExtraTeilList()->IsMember(bridge));
  // The list works on the part that starts at a tile, none elsewhere.
  CStrExtTlList* list = p->GetExtraTeilList();
  // (3, 0) lies inside the bridge but is not its start, so no part becomes current.
  EXPECT_FALSE(list->StartAtKoor(3, 0));
  EXPECT_EQ(list->GetType(), 1);
  short x = 0, y = 0;
  // Without a current part GetEndKoor returns 1. Once (6, 0) selects the plain part, it returns 0
  // and writes that part's end, x 7.
  EXPECT_EQ(list->GetEndKoor(x, y), 1);
  EXPECT_FALSE(list->StartAtKoor(-1, 0));
  ASSERT_TRUE(list->StartAtKoor(6, 0));
  EXPECT_EQ(list->GetEndKoor(x, y), 0);
  EXPECT_EQ(x, 7);
  source.Destroy();
}

// The bridge runs from y 8 down to 5. Counting starts at the start tile, and each true from
// GetMicroZellenPos is one step toward the end: 8→7→6→5 gives 3 steps.
TEST(StreetExtraPart, ABridgeWalksItsCellsOnlyOverItself) {
  CStrBride b;
  b.Create(3, 8, STRASSE_1);
  b.SetEndPoint(3, 5);
  short x = 0, y = 0;
  b.StartMicroZellenCount(x, y);
  EXPECT_EQ(y, 8);
  int steps = 0;
  while (b.GetMicroZellenPos(x, y)) ++steps;
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(y, 5);  // a refused step does not move
  b.Turn();
  EXPECT_EQ(b.GetStartY(), 5);
  EXPECT_EQ(b.GetRichtung().GetValue(), 2);
}

// Water covers x 14..16 on row 20, strictly inside a piece from 10 to 20. One bridge is built from
// the first water tile to the last, so its extent is 16 − 14 = 2. It takes the piece's street type
// and runs +x (direction 0).
TEST_F(StreetScene, WaterEnclosedOnAPieceMakesOneBridgeFromFirstToLastWaterTile) {
  for (int x = 14; x <= 16; ++x) River(x, 20);
  CStrStrassenTeil p(map);
  p.Create(10, 20, 20, 20, nullptr, false, STRASSE_2);
  EXPECT_TRUE(p.HitRiver());
  ASSERT_NE(p.GetExtraTeilList(), nullptr);
  ASSERT_EQ(p.GetExtraTeilList()->GetNumber(), 1u);
  auto* bridge = dynamic_cast<CStrBride*>(p.GetExtraTeilList()->GetHead());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->GetStartX(), 14);
  EXPECT_EQ(bridge->GetEndX(), 16);
  EXPECT_EQ(bridge->GetDeltaX(), 2);
  EXPECT_EQ(bridge->GetRichtung().GetValue(), 0);
  EXPECT_EQ(bridge->GetType(), STRASSE_2);

  // Running the other way, the bridge faces the other way.
  CStrStrassenTeil back(map);
  // Running from 20 to 10, the bridge starts at the first water tile met, x 16, and faces −x
  // (direction 2).
  back.Create(20, 20, 10, 20, nullptr, false, STRASSE_1);
  ASSERT_NE(back.GetExtraTeilList(), nullptr);
  EXPECT_EQ(static_cast<CStrExtTeil*>(back.GetExtraTeilList()->GetHead())->GetStartX(), 16);
  EXPECT_EQ(static_cast<CStrExtTeil*>(back.GetExtraTeilList()->GetHead())->GetRichtung().GetValue(), 2);
}

TEST_F(StreetScene, WaterReachingTheEndTileOrNoWaterMakesNoBridge) {
  // Water on x 30 covers y 5..8. A piece ending at y 8 ends on water, and the pieces below differ
  // only in where they end or in having no water at all.
  for (int y = 5; y <= 8; ++y) River(30, y);
  CStrStrassenTeil toWater(map);
  toWater.Create(30, 1, 30, 8, nullptr, false, STRASSE_1);
  EXPECT_FALSE(toWater.HitRiver());
  EXPECT_EQ(toWater.GetExtraTeilList(), nullptr);
  CStrStrassenTeil dry(map);
  dry.Create(31, 1, 31, 8, nullptr, false, STRASSE_1);
  EXPECT_FALSE(dry.HitRiver());
  // A piece given a list with a part in its range takes a copy of it.
  CStrStrassenTeil over(map);
  // From y 1 to 12 the water lies strictly inside, so a bridge over y 5..8 is built.
  over.Create(30, 1, 30, 12, nullptr, false, STRASSE_1);
  ASSERT_TRUE(over.HitRiver());
  CStrStrassenTeil half(map);
  // The range 6..12 starts inside the bridge, which matches the IsInRange rule above, so the piece
  // copies the bridge into a list of its own.
  half.Create(30, 6, 30, 12, over.GetExtraTeilList(), false, STRASSE_1);
  ASSERT_NE(half.GetExtraTeilList(), nullptr);
  EXPECT_NE(half.GetExtraTeilList(), over.GetExtraTeilList());
  CStrStrassenTeil apart(map);
  // The range 10..12 lies wholly beyond the bridge, so nothing is taken and the piece has no list.
  apart.Create(30, 10, 30, 12, over.GetExtraTeilList(), false, STRASSE_1);
  EXPECT_EQ(apart.GetExtraTeilList(), nullptr);
}

TEST_F(StreetScene, ABridgeDrawsItsTilesAndPutsTheRiverBackWhenRemoved) {
  for (int x = 14; x <= 16; ++x) River(x, 20);
  CStrStrassenTeil p(map);
  p.Create(10, 20, 20, 20, nullptr, false, STRASSE_1);
  CStrExtTlList* list = p.GetExtraTeilList();
  ASSERT_NE(list, nullptr);
  // The world object that the drawn tiles will point to.
  CWorldObj* street = host.CreateObject(OBJ_STREET_PIECE);
  short x = 14, y = 20;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  // Drawing starts at the current part, returns 0 and leaves x on the bridge's end tile, 16.
  // Before covering the ground, the bridge records the river picture at its start, middle and end.
  EXPECT_EQ(list->InsertIntoIsoWelt(map, x, y, street, false), 0);
  EXPECT_EQ(x, 16);
  for (int t = 14; t <= 16; ++t) EXPECT_EQ(ObjectAt(t, 20), street) << t;
  auto* bridge = static_cast<CStrBride*>(list->GetHead());
  EXPECT_EQ(bridge->GetGroundResStart(), kRiverTile);
  EXPECT_EQ(bridge->GetGroundResMitte(), kRiverTile);
  EXPECT_EQ(bridge->GetGroundResEnd(), kRiverTile);
  // Without a current part nothing is drawn.
  EXPECT_EQ(list->InsertIntoIsoWelt(map, x, y, street, false), 1);
  x = 14;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  // Removal is also done from the selected part and gives each tile back its river ground object.
  EXPECT_EQ(list->RemoveFromIsoWelt(x, y), 0);
  for (int t = 14; t <= 16; ++t) EXPECT_EQ(GroundAt(t, 20), OBJ_RIVER) << t;
}

TEST_F(StreetScene, ExtraPartRecordsRoundTripAndALevelCrossingCorrectsItsExtent) {
  // A bridge record and a crossing record are written one after the other into the same file. Each
  // call to SerializeGameStore must write exactly its class's kRecordSize bytes for the offsets
  // below to hold.
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  CStrBride b;
  b.Create(2, 3, STRASSE_VIERSPURIG);
  b.SetEndPoint(2, 6);
  ASSERT_EQ(b.SerializeGameStore(f), 0);
  EXPECT_EQ(std::ftell(f), CStrBride::kRecordSize);

  CGrdCrossing c;
  c.Create(9, 9, STRASSE_1);
  c.SetEndPoint(12, 9);
  ASSERT_EQ(c.SerializeGameStore(f), 0);
  EXPECT_EQ(std::ftell(f), CStrBride::kRecordSize + CGrdCrossing::kRecordSize);
  // The stored x extent is made negative while the part runs to +x.
  std::fseek(f, CStrBride::kRecordSize + CStrExtTeil::kRecordSize + 1, SEEK_SET);
  const signed char wrong = -3;
  std::fwrite(&wrong, 1, 1, f);
  std::rewind(f);

  CStrBride b2;
  ASSERT_EQ(b2.SerializeGameLoad(f), 0);
  EXPECT_EQ(b2.GetStartY(), 3);
  EXPECT_EQ(b2.GetEndY(), 6);
  EXPECT_EQ(b2.GetDeltaY(), 3);
  EXPECT_EQ(b2.GetType(), STRASSE_VIERSPURIG);
  CGrdCrossing c2;
  ASSERT_EQ(c2.SerializeGameLoad(f), 0);
  EXPECT_EQ(c2.GetResID(), CGrdCrossing::kResID);
  // The crossing loads with the positive extent 3, not the −3 that was stored.
  EXPECT_EQ(c2.GetMX(), 3);
  // A cut record is refused.
  CGrdCrossing c3;
  // The file is now at its end, so a third load finds no bytes and must fail.
  EXPECT_NE(c3.SerializeGameLoad(f), 0);
  std::fclose(f);
}

// A number of a piece's or a part's record out of its range is held to it,
// with a log line that names the piece or part; the record loads.
TEST_F(StreetScene, NumbersOfPieceAndPartRecordsOutOfTheirRangeAreHeldToIt) {
  // Stores the object into a temporary file, reads the whole record back as bytes and returns
  // them. The record size comes from the file position after the store.
  auto bytesOf = [](CZorvaObject& o) {
    std::FILE* f = std::tmpfile();
    EXPECT_EQ(o.SerializeGameStore(f), 0);
    std::vector<unsigned char> bytes(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    return bytes;
  };
  CStrBride bridge;
  bridge.Create(2, 3, STRASSE_1);
  bridge.SetEndPoint(2, 6);
  CGrdCrossing crossing;
  crossing.Create(9, 9, STRASSE_1);
  crossing.SetEndPoint(12, 9);
  std::unique_ptr<CStrStrassenTeil> piece = Piece(10, 20, 20, 20);
  std::unique_ptr<CStrExtTeil> part(Part(4, 8, 4, 5));
  struct Case {
    CZorvaObject* record;
    size_t at;
    int32_t value;
    size_t size;
    const char* logged;
  };
  // Each case patches size bytes at offset at, lowest byte first. Where both ends of a field are
  // held, the same field is tried on both sides, as offset 44 is with −2 and 4.
  const Case cases[] = {
      {&bridge, 12, -1, 4, "The bridge from 2/3 to 2/6: its picture -1 is out of range and taken as 0"},
      {&bridge, 16, 6, 4, "The bridge from 2/3 to 2/6: its direction 6 is out of range and taken as 3"},
      {&bridge, 28, -5, 4,
       "The bridge from 2/3 to 2/6: its river picture at the end -5 is out of range and taken as -1"},
      {&bridge, 36, 9, 4,
       "The bridge from 2/3 to 2/6: its river direction at the start 9 is out of range and taken as 3"},
      {&bridge, 44, -2, 4,
       "The bridge from 2/3 to 2/6: its river direction under the deck -2 is out of range and taken as 0"},
      {&bridge, 40, 4, 4,
       "The bridge from 2/3 to 2/6: its river direction at the end 4 is out of range and taken as 3"},
      {&bridge, 44, 4, 4,
       "The bridge from 2/3 to 2/6: its river direction under the deck 4 is out of range and taken as 3"},
      {part.get(), 16, 6, 4, "The street part from 4/8 to 4/5: its direction 6 is out of range and taken as 3"},
      {&crossing, 24, 3, 1, "The level crossing from 9/9 to 12/9: its rail flag 3 is out of range and taken as 1"},
      {&crossing, 12, 0x10000, 4,
       "The level crossing from 9/9 to 12/9: its picture 65536 is out of range and taken as 65535"},
      {piece.get(), 12, 2, 1, "The street piece from 10/20 to 20/20: its river flag 2 is out of range and taken as 1"},
      {piece.get(), 13, 7, 1, "The street piece from 10/20 to 20/20: its rail flag 7 is out of range and taken as 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    std::vector<unsigned char> bytes = bytesOf(*c.record);
    // The value is written little-endian by shifting: 0x10000 over 4 bytes becomes 00 00 01 00,
    // and −1 becomes FF FF FF FF.
    for (size_t i = 0; i < c.size; ++i) bytes[c.at + i] = static_cast<unsigned char>(c.value >> (8 * i));
    std::unique_ptr<CZorvaObject> loaded;
    // The loaded object must be of the same class as the record, so the class is chosen by the
    // address of the source object.
    if (c.record == &bridge)
      loaded = std::make_unique<CStrBride>();
    else if (c.record == &crossing)
      loaded = std::make_unique<CGrdCrossing>();
    else if (c.record == part.get())
      loaded = std::make_unique<CStrExtTeil>();
    else
      loaded = std::make_unique<CStrStrassenTeil>();
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    // The log is closed and reopened around the load alone, so held.log holds only this load's
    // lines.
    CloseErrorLog();
    OpenErrorLog("held.log");
    const int r = loaded->SerializeGameLoad(f);
    CloseErrorLog();
    std::fclose(f);
    ASSERT_EQ(r, 0);
    const std::string log = zortest::ReadFile("held.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // find equal to rfind means "out of range" appears exactly once: the patch held one number and
    // touched no other.
    EXPECT_EQ(log.find("out of range"), log.rfind("out of range")) << "one number held: " << log;
    // Written again, the record loads without a word.
    const std::vector<unsigned char> again = bytesOf(*loaded);
    f = std::tmpfile();
    std::fwrite(again.data(), 1, again.size(), f);
    std::rewind(f);
    OpenErrorLog("held.log");
    EXPECT_EQ(loaded->SerializeGameLoad(f), 0);
    CloseErrorLog();
    std::fclose(f);
    EXPECT_EQ(zortest::ReadFile("held.log").find("out of range"), std::string::npos);
  }
}

TEST_F(StreetScene, PieceRecordsRoundTripWithTheirPartsAndRefuseCutOrForeignLists) {
  for (int x = 14; x <= 16; ++x) River(x, 20);
  CStrStrassenTeil p(map);
  p.Create(10, 20, 20, 20, nullptr, false, STRASSE_1);
  // Drawn once, the bridge knows the river under it.
  CWorldObj* street = host.CreateObject(OBJ_STREET_PIECE);
  short x = 14, y = 20;
  ASSERT_TRUE(p.GetExtraTeilList()->StartAtKoor(x, y));
  p.GetExtraTeilList()->InsertIntoIsoWelt(map, x, y, street, false);
  std::FILE* f = std::tmpfile();
  ASSERT_EQ(p.SerializeGameStore(f), 0);
  const long size = std::ftell(f);
  // The record is longer than the piece's fixed record plus one bridge record, because the part
  // list adds its own framing to the bridge.
  EXPECT_GT(size, CStrStrassenTeil::kRecordSize + CStrBride::kRecordSize);
  std::rewind(f);
  CStrStrassenTeil q;
  ASSERT_EQ(q.SerializeGameLoad(f), 0);
  EXPECT_EQ(q.GetStartX(), 10);
  EXPECT_EQ(q.GetEndX(), 20);
  EXPECT_TRUE(q.HitRiver());
  ASSERT_NE(q.GetExtraTeilList(), nullptr);
  auto* bridge = dynamic_cast<CStrBride*>(q.GetExtraTeilList()->GetHead());
  ASSERT_NE(bridge, nullptr);
  EXPECT_EQ(bridge->GetEndX(), 16);
  EXPECT_EQ(bridge->GetGroundResMitte(), kRiverTile);

  // Cut inside the part list.
  std::rewind(f);
  std::vector<unsigned char> bytes(static_cast<size_t>(size));
  ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  std::FILE* cut = std::tmpfile();
  // The last 5 bytes are dropped, which cuts inside the list's final entry, and the load must
  // fail.
  std::fwrite(bytes.data(), 1, bytes.size() - 5, cut);
  std::rewind(cut);
  CStrStrassenTeil r;
  EXPECT_NE(r.SerializeGameLoad(cut), 0);
  std::fclose(cut);

  // A list whose entry names a class that is no extra part.
  std::FILE* foreign = std::tmpfile();
  // Keeps the piece's fixed record and replaces its part list with a hand-written entry that names
  // CStrStrassenTeil. The loader must refuse a class that is not an extra part.
  std::vector<unsigned char> head(bytes.begin(), bytes.begin() + CStrStrassenTeil::kRecordSize);
  std::fwrite(head.data(), 1, head.size(), foreign);
  ZorRecordWriter out(foreign);
  out.U32(1);
  out.U8(0);
  const char name[] = "CStrStrassenTeil";
  out.U8(sizeof name - 1);
  out.Bytes(name, sizeof name);
  out.U32(0xFFFFFFFFu);
  std::rewind(foreign);
  CStrStrassenTeil s;
  EXPECT_NE(s.SerializeGameLoad(foreign), 0);
  std::fclose(foreign);
}

TEST_F(StreetScene, ARailAcrossAPieceMakesALevelCrossingAroundIt) {
  // Two rail tiles lie strictly inside a piece from x 10 to 20, and rail testing is on.
  Rail(15, 20);
  Rail(16, 20);
  CStrStrassenTeil p(map);
  p.Create(10, 20, 20, 20, nullptr, true, STRASSE_1);
  EXPECT_TRUE(p.HitTrain());
  ASSERT_NE(p.GetExtraTeilList(), nullptr);
  auto* c = dynamic_cast<CGrdCrossing*>(p.GetExtraTeilList()->GetHead());
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->IsGradeCrossing());
  EXPECT_EQ(c->GetResID(), CGrdCrossing::kResID);
  // Turned one on from the piece's direction, one tile back across the rail.
  EXPECT_EQ(c->GetRichtung().GetValue(), 1);
  EXPECT_EQ(c->GetStartX(), 15);
  EXPECT_EQ(c->GetStartY(), 19);
  EXPECT_EQ(c->GetEndX(), 15);
  EXPECT_EQ(c->GetEndY(), 20);
  EXPECT_EQ(c->GetDeltaX(), 2);
  EXPECT_EQ(c->GetMX(), 0);
  EXPECT_EQ(c->GetMY(), 1);
  // The footprint is the two-by-two block x 15..16, y 19..20: every neighbour tested outside it
  // misses.
  EXPECT_TRUE(c->PointHitExtraTeil(15, 19));
  EXPECT_TRUE(c->PointHitExtraTeil(16, 20));
  EXPECT_FALSE(c->PointHitExtraTeil(17, 20));
  EXPECT_FALSE(c->PointHitExtraTeil(15, 18));
  EXPECT_FALSE(c->PointHitExtraTeil(14, 20));
  short x = 0, y = 0;
  c->GetInsertPoint(x, y);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 19);
  EXPECT_TRUE(c->GetMicroZellenPos(x, y));
  EXPECT_EQ(y, 19);
  // The street tiles just outside the rails along the piece: x 14 before them and x 17 after them.
  c->GetUpperStreetPos(x, y);
  EXPECT_EQ(x, 14);
  EXPECT_EQ(y, 20);
  c->GetLowerStreetPos(x, y);
  EXPECT_EQ(x, 17);
  EXPECT_EQ(y, 20);
  // The micro extent reaches one tile beyond each end across the piece: y 18 to 21.
  c->GetMicroStartKoor(x, y);
  EXPECT_EQ(y, 18);
  c->GetMicroEndKoor(x, y);
  EXPECT_EQ(y, 21);
  EXPECT_EQ(c->GetMicroStartX(), 15);
  EXPECT_EQ(c->GetMicroStartY(), 18);

  // Drawn for a street object; the rail under it stays a rail crossing.
  CWorldObj* street = host.CreateObject(OBJ_STREET_PIECE);
  x = 15;
  y = 19;
  ASSERT_TRUE(p.GetExtraTeilList()->StartAtKoor(x, y));
  // After drawing, the crossing's tiles point to the street object, and x and y are left on the
  // crossing's end, (15, 20).
  EXPECT_EQ(p.GetExtraTeilList()->InsertIntoIsoWelt(map, x, y, street, false), 0);
  EXPECT_FALSE(c->IsOnRail());
  EXPECT_EQ(ObjectAt(16, 20), street);
  EXPECT_EQ(x, 15);
  EXPECT_EQ(y, 20);

  // Both street tiles beside it are plain ground: the crossing is isolated.
  map->SetStdBase(14, 20, ISO_LAYER_GROUND, false);
  EXPECT_FALSE(c->IsolatedGrdCrossings());
  map->SetStdBase(17, 20, ISO_LAYER_GROUND, false);
  EXPECT_TRUE(c->IsolatedGrdCrossings());
  map->SetIsoTileAt(14, 20, ISO_LAYER_GROUND, CIsoRichtung(0), streettest::kStraight, street);
  EXPECT_FALSE(c->IsolatedGrdCrossings());
  EXPECT_FALSE(p.GetExtraTeilList()->RemoveIsolatedGrdCrossings());
  map->SetStdBase(14, 20, ISO_LAYER_GROUND, false);
  // Once both sides are plain again, the isolated crossing is removed from the list, leaving it
  // empty, and the call returns true.
  EXPECT_TRUE(p.GetExtraTeilList()->RemoveIsolatedGrdCrossings());
  EXPECT_EQ(p.GetExtraTeilList()->GetNumber(), 0u);
}

TEST_F(StreetScene, RailsUpToThePiecesEndOrNoRailTestMakeNoLevelCrossing) {
  Rail(15, 20);
  Rail(16, 20);
  CStrStrassenTeil toRail(map);
  // The piece ends on the rail at x 16, so the rail is not strictly inside it and no crossing is
  // made.
  toRail.Create(10, 20, 16, 20, nullptr, true, STRASSE_1);
  EXPECT_FALSE(toRail.HitTrain());
  CStrStrassenTeil untested(map);
  untested.Create(10, 20, 20, 20, nullptr, false, STRASSE_1);
  EXPECT_FALSE(untested.HitTrain());
  EXPECT_EQ(untested.GetExtraTeilList(), nullptr);
  // Running to -x the crossing starts beyond the rail and runs back.
  CStrStrassenTeil back(map);
  // The piece runs −x (2), so the crossing runs −y (3). It starts at y 21, beyond the rail row,
  // and steps −1 back to it. Its insert point is then the rail row, y 20.
  back.Create(20, 20, 10, 20, nullptr, true, STRASSE_1);
  ASSERT_TRUE(back.HitTrain());
  auto* c = static_cast<CGrdCrossing*>(back.GetExtraTeilList()->GetHead());
  EXPECT_EQ(c->GetRichtung().GetValue(), 3);
  EXPECT_EQ(c->GetStartY(), 21);
  EXPECT_EQ(c->GetEndY(), 20);
  EXPECT_EQ(c->GetMY(), -1);
  short x = 0, y = 0;
  c->GetInsertPoint(x, y);
  EXPECT_EQ(y, 20);
  // Turned round, it is the crossing laid the other way from the same
  // street cell: its picture is not symmetric, so the cells move by one.
  short sx = 0, sy = 0;
  c->GetStreetCell(sx, sy);
  // Turning does not just exchange the ends: 21→20 becomes 19→20, the same cells as a crossing
  // laid +y. The street cell stays the same, and a second turn restores y 21 and step −1.
  c->Turn();
  EXPECT_EQ(c->GetStartY(), 19);
  EXPECT_EQ(c->GetEndY(), 20);
  EXPECT_EQ(c->GetMY(), 1);
  EXPECT_EQ(c->GetRichtung().GetValue(), 1);
  short tx = 0, ty = 0;
  c->GetStreetCell(tx, ty);
  EXPECT_EQ(std::make_pair(tx, ty), std::make_pair(sx, sy));
  c->Turn();
  EXPECT_EQ(c->GetStartY(), 21);
  EXPECT_EQ(c->GetMY(), -1);

  // A piece running to -y: the crossing lies across x.
  Rail(30, 20);
  Rail(30, 19);
  CStrStrassenTeil down(map);
  // The piece runs −y (3), so the crossing turns to direction 0 and spans x 29..30 with a step of
  // +1. Its footprint reaches (30, 21) but not (31, 20).
  down.Create(30, 25, 30, 15, nullptr, true, STRASSE_1);
  ASSERT_TRUE(down.HitTrain());
  auto* d = static_cast<CGrdCrossing*>(down.GetExtraTeilList()->GetHead());
  EXPECT_EQ(d->GetRichtung().GetValue(), 0);
  EXPECT_EQ(d->GetStartX(), 29);
  EXPECT_EQ(d->GetEndX(), 30);
  EXPECT_EQ(d->GetEndY(), 20);
  EXPECT_EQ(d->GetMX(), 1);
  EXPECT_TRUE(d->PointHitExtraTeil(30, 21));
  EXPECT_FALSE(d->PointHitExtraTeil(31, 20));
  EXPECT_EQ(d->GetMicroStartX(), 28);
  EXPECT_EQ(d->GetMicroStartY(), 18);
}

TEST_F(StreetScene, ARemovedBridgeAlongYPutsBackEachGroundItCovered) {
  // Each water tile is given its own ground picture, two of them equal, so removal can be checked
  // to restore each one.
  River(40, 30, isotest::kFlower);
  River(40, 31, isotest::kFilter);
  River(40, 32, isotest::kFilter);
  River(40, 33, isotest::kBuilding);
  CStrStrassenTeil p(map);
  p.Create(40, 27, 40, 36, nullptr, false, STRASSE_1);
  CStrExtTlList* list = p.GetExtraTeilList();
  ASSERT_NE(list, nullptr);
  auto* bridge = static_cast<CStrBride*>(list->GetHead());
  EXPECT_EQ(bridge->GetRichtung().GetValue(), 1);
  CWorldObj* street = host.CreateObject(OBJ_STREET_PIECE);
  short x = 40, y = 30;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  list->InsertIntoIsoWelt(map, x, y, street, false);
  // Drawing from (40, 30) leaves y on the last water tile, 33. The start, deck and end tiles get
  // the bridge's own pictures.
  EXPECT_EQ(y, 33);
  EXPECT_EQ(map->GetIsoInfo(40, 30)->GetResID(ISO_LAYER_GROUND), CStrBride::kStartUp);
  EXPECT_EQ(map->GetIsoInfo(40, 31)->GetResID(ISO_LAYER_GROUND), CStrBride::kDeck);
  EXPECT_EQ(map->GetIsoInfo(40, 33)->GetResID(ISO_LAYER_GROUND), CStrBride::kStartDown);
  y = 30;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  list->RemoveFromIsoWelt(x, y);
  // After removal each tile has the ground picture it had before drawing, and each ground object
  // is a river again.
  EXPECT_EQ(map->GetIsoInfo(40, 30)->GetResID(ISO_LAYER_GROUND), isotest::kFlower);
  EXPECT_EQ(map->GetIsoInfo(40, 31)->GetResID(ISO_LAYER_GROUND), isotest::kFilter);
  EXPECT_EQ(map->GetIsoInfo(40, 32)->GetResID(ISO_LAYER_GROUND), isotest::kFilter);
  EXPECT_EQ(map->GetIsoInfo(40, 33)->GetResID(ISO_LAYER_GROUND), isotest::kBuilding);
  for (int t = 30; t <= 33; ++t) EXPECT_EQ(GroundAt(40, t), OBJ_RIVER) << t;
}

TEST(StreetPiece, JunctionsStrictlyInsideAPieceAlongEitherAxisHitIt) {
  auto along = Piece(5, 0, 5, 10);
  // The junctions are created with null arguments and destroyed at the end of the test.
  CStrJunction inside(nullptr, nullptr), end(nullptr, nullptr), beside(nullptr, nullptr);
  inside.Create(5, 4, STRASSE_1);
  end.Create(5, 10, STRASSE_1);
  beside.Create(6, 4, STRASSE_1);
  short x = 0, y = 0;
  // A junction hits a piece only strictly inside it and on its line. On the vertical piece (5, 4)
  // hits, the end (5, 10) does not, and (6, 4) lies beside the line.
  ASSERT_TRUE(along->JunctionHitStreet(&inside, x, y));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  EXPECT_FALSE(along->JunctionHitStreet(&end, x, y));
  EXPECT_FALSE(along->JunctionHitStreet(&beside, x, y));
  EXPECT_FALSE(along->JunctionHitStreet(nullptr, x, y));
  auto across = Piece(0, 4, 9, 4);
  EXPECT_TRUE(across->JunctionHitStreet(&beside, x, y));
  EXPECT_EQ(x, 6);
  // On the horizontal piece, the junction at (5, 4) either misses or is reported at x 5.
  EXPECT_FALSE(across->JunctionHitStreet(&inside, x, y) && x != 5);
  for (CStrJunction* j : {&inside, &end, &beside}) j->Destroy();
}

TEST(StreetExtraPart, TurningAPartAlongXExchangesItsEnds) {
  std::unique_ptr<CStrExtTeil> p(Part(4, 6, 8, 6));
  // Turn returns 0. After it the generic hit test excludes the new start (8, 6) and hits (4, 6),
  // now the end.
  EXPECT_EQ(p->Turn(), 0);
  EXPECT_EQ(p->GetStartX(), 8);
  EXPECT_EQ(p->GetEndX(), 4);
  EXPECT_TRUE(p->PointHitExtraTeil(4, 6));
  EXPECT_FALSE(p->PointHitExtraTeil(8, 6));
}

TEST_F(StreetScene, ABridgeDrawnWhileLoadingKeepsTheGroundOfItsRecord) {
  for (int x = 14; x <= 16; ++x) River(x, 20);
  CStrStrassenTeil p(map);
  p.Create(10, 20, 20, 20, nullptr, false, STRASSE_1);
  CWorldObj* street = host.CreateObject(OBJ_STREET_PIECE);
  short x = 14, y = 20;
  CStrExtTlList* list = p.GetExtraTeilList();
  ASSERT_TRUE(list->StartAtKoor(x, y));
  list->InsertIntoIsoWelt(map, x, y, street, false);
  // Drawn again as a loaded game does, over its own tiles: the river stays recorded.
  x = 14;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  // The last argument true draws as a loaded game does, over the bridge's own tiles. The bridge
  // keeps the river it recorded rather than its own pictures, so removal still restores the river
  // tile.
  list->InsertIntoIsoWelt(map, x, y, street, true);
  EXPECT_EQ(static_cast<CStrBride*>(list->GetHead())->GetGroundResStart(), kRiverTile);
  x = 14;
  ASSERT_TRUE(list->StartAtKoor(x, y));
  list->RemoveFromIsoWelt(x, y);
  EXPECT_EQ(map->GetIsoInfo(14, 20)->GetResID(ISO_LAYER_GROUND), kRiverTile);
}
