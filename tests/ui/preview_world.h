// A small map with the real street and rail networks and a street preview
// over them, as the player drags: the world the preview's tests share.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "iso/iso_river.h"
#include "network/rail_scene.h"
#include "ui/str_preview.h"
#include "ui/user_int.h"
#include "worldbase/zor_world_host.h"

namespace previewtest {

using railtest::RailWorld;

// Records the warnings the preview shows.
class WarningHost : public CWorldHost {
 public:
  WarningHost() { CWorldHost::Install(this); }
  ~WarningHost() override { CWorldHost::Install(nullptr); }
  void SetAchtungWindow(int warning) override { shown.push_back(warning); }
  std::vector<int> shown;
};

struct PreviewWorld : RailWorld {
  // The ground the game lays: plain ground objects in every cell.
  PreviewWorld() : preview(map, net.get(), rails.get()) { LayStdGround(); }
  // The player's drag: a press, a move over every cell up to the end, and
  // the release; true when the preview lets it be built.
  bool Drag(int x1, int y1, int x2, int y2, TStrassenType type = STRASSE_1) {
    shownLegal = false;
    if (!preview.SetStartPoint(static_cast<short>(x1), static_cast<short>(y1), type)) return false;
    const int n = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int k = 1; k <= n; ++k)
      preview.SetEndPoint(static_cast<short>(x1 + (x2 - x1) * k / n), static_cast<short>(y1 + (y2 - y1) * k / n),
                          type);
    shownLegal = preview.IsValid();
    return preview.SetFinalEndPos(static_cast<short>(x2), static_cast<short>(y2), type);
  }
  // Drags and, when the preview allows it, builds through the network.
  int DragAndBuild(int x1, int y1, int x2, int y2, TStrassenType type = STRASSE_1) {
    if (!Drag(x1, y1, x2, y2, type)) return -1;
    return type == STRASSE_SCHIENE ? rails->CreateStreet(&preview, type) : net->CreateStreet(&preview, type);
  }
  WarningHost warnings;
  CStrPreviewRect preview;
  // The look of the preview at the last move before the release.
  bool shownLegal = false;
};

// The English warning a refused drag keeps for its release.
inline std::string Lacked(const PreviewWorld& w) {
  const char* text = CUserInt::GetAchtungText(w.preview.GetQuietReason(), 1);
  return text ? text : "";
}

// A river cell as the map's loader lays one.
inline void River(PreviewWorld& w, int x, int y) {
  auto* r = static_cast<CRiverObject*>(w.host.CreateObject(OBJ_RIVER));
  r->Place(static_cast<uint16_t>(x), static_cast<uint16_t>(y), CIsoRichtung(0), isotest::kFlower);
  w.map->SetIsoTileAt(x, y, ISO_LAYER_GROUND, CIsoRichtung(0), isotest::kFlower, r);
}

// Streets along y = 10 and x = 40, and a track along x = 30 (its second
// strip on x = 31) from y = 15 to 45.
inline void StreetsBesideATrack(PreviewWorld& w) {
  ASSERT_EQ(w.Build(20, 10, 40, 10), STR_BUILD_OK);
  ASSERT_EQ(w.Build(40, 10, 40, 40), STR_BUILD_OK);
  ASSERT_EQ(w.Track(30, 15, 30, 45), STR_BUILD_OK);
}

}  // namespace previewtest
