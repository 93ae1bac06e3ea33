#pragma once
// The world the network record fuzz target loads its inputs into: the map
// and its object host, made once, and the demand simulation with both
// networks over it, made anew after every load. The tests that keep the
// target's seeds honest load them into the same world.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "../sim/sim_test_city.h"
#include "../sim/sim_work_dir.h"
#include "network_object_host.h"
#include "framework/qno_log.h"
#include "iso/iso_welt.h"
#include "network/rail_junction_list.h"
#include "network/str_junction_list.h"
#include "network/str_strasse.h"
#include "network/crossing_objects.h"
#include "network/street_objects.h"

namespace recordfuzz {

using FuzzHost = NetObjectHost;

// The map and its object host, made once: building a whole map's tiles
// costs far more than a record's load, and a network cleared from the map
// leaves it as it found it.
struct FuzzMap {
  FuzzMap() {
    OpenErrorLog("/dev/null");
    g_ZorLoadVersion = 240;
    map = new CIsoWelt(&host, nullptr, nullptr);
    map->OnCreate();
    for (int type : {1, 2, 3, 4}) map->DefineStreet(type, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 600);
    fresh = Types();
  }
  // What every cell holds on both layers.
  std::vector<TObjectType> Types() const {
    std::vector<TObjectType> types;
    types.reserve(2 * ISO_MAP_SIZE * ISO_MAP_SIZE);
    for (int x = 0; x < ISO_MAP_SIZE; ++x)
      for (int y = 0; y < ISO_MAP_SIZE; ++y)
        for (TBaseType layer : {ISO_LAYER_GROUND, ISO_LAYER_UPPER})
          types.push_back(map->GetTypeAt(static_cast<unsigned short>(x), static_cast<unsigned short>(y), layer));
    return types;
  }
  // A cleared network leaves every cell as the fresh map had it, so the
  // next input meets the same map.
  void CheckFresh() const {
    if (Types() != fresh) std::abort();
  }
  FuzzHost host;
  CIsoWelt* map = nullptr;
  std::vector<TObjectType> fresh;
};

inline FuzzMap& SharedMap() {
  static FuzzMap* shared = new FuzzMap;
  return *shared;
}

// The demand simulation and both networks over the shared map: made anew
// after every load that used crossing ids.
struct FuzzWorld {
  FuzzWorld() : host(SharedMap().host), map(SharedMap().map) {
    CStrStrassenTeil::m_pIsoWelt = map;
    CStrExtTeil::m_pIsoWelt = map;
    // The tiles a build lays are read through the resources of the map
    // made last, which a world of the game data may have been.
    CIsoObject::m_pResources = map->GetResourceManager();
    sim = new CSimWelt(&parts);
    if (!simtest::InSimWorkDir([&] { return sim->Create(nullptr); })) std::abort();
    net = new CStrJunctionList(map, sim);
    net->Create();
    rails = new CStrSchJuncList(map, sim);
    rails->Create();
    net->SetRailNet(rails);
  }
  ~FuzzWorld() {
    net->SetRailNet(nullptr);
    rails->Destroy();
    delete rails;
    net->Destroy();
    delete net;
    sim->Destroy();
    delete sim;
  }
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;
  FuzzHost& host;
  CIsoWelt* map = nullptr;
  simtest::TestParts parts;
  CSimWelt* sim = nullptr;
  CStrJunctionList* net = nullptr;
  CStrSchJuncList* rails = nullptr;
};

// Every street of a network (or every track of the rail network).
inline std::vector<CStrStrasse*> StreetsOf(CStrJunctionList* net) {
  std::vector<CStrStrasse*> out;
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    auto* j = static_cast<CStrJunction*>(o);
    for (int i = 0; i < j->GetAnzLinkedStreets(); ++i)
      if (std::find(out.begin(), out.end(), j->GetStreetByNR(i)) == out.end()) out.push_back(j->GetStreetByNR(i));
  }
  return out;
}

// Takes a loaded network out of the map and the demand simulation again.
inline void Clear(CStrJunctionList* net) {
  for (CStrStrasse* s : StreetsOf(net)) {
    s->RemoveFromIsoWelt(false);
    s->RemoveFromSimWelt();
  }
  for (CZorvaObject* o = net->GetHead(); o; o = o->GetNext()) {
    auto* j = static_cast<CStrJunction*>(o);
    j->RemoveFromIsoWelt();
    j->RemoveFromSimWelt();
  }
  net->Destroy();
  net->Create();
}

inline void Clear(FuzzWorld& w) {
  Clear(w.rails);
  Clear(w.net);
}

// Loads the street network's record and, when bytes follow, the rail
// network's; 1 when either is refused (the rail network is then empty).
inline int Load(FuzzWorld& w, FILE* in) {
  if (w.net->SerializeGameLoad(in) != 0) return 1;
  const int next = std::fgetc(in);
  if (next == EOF) return 0;
  std::ungetc(next, in);
  const size_t objects = w.host.objects.size();
  if (w.rails->SerializeGameLoad(in) == 0) return 0;
  if (w.rails->GetNumber() != 0 || w.host.objects.size() != objects) std::abort();
  return 1;
}

}  // namespace recordfuzz
