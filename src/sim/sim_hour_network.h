#pragma once
// The network an hour was routed on, told by how it differs from the
// network being edited: an edit made in an hour reaches only the routing of
// the hours after it, so the hour's own network (as it stood at the hour's
// start) is the edited one with these changes taken back. A savegame keeps
// them, so that a load routes the saved hour on the network the game routed
// it on.
#include <cstdint>
#include <cstdio>
#include <vector>

class CSimTrafficSlot;

class CSimHourNetwork {
 public:
  // A crossing as the hour had it.
  struct Crossing {
    int16_t id = 0;
    uint8_t type = 0;
    int32_t nwGo = 0, neGo = 0;
  };
  // A street as the hour had it: its ends, length, velocity, capacity,
  // traffic guidance and free-flow time.
  struct Street {
    int16_t id = 0, start = 0, end = 0;
    uint8_t startSide = 0, endSide = 0;
    int32_t length = 0;
    double velocity = 0.0;
    int16_t capacity = 0;
    uint8_t vls = 0;
    double freeFlow = 0.0;
  };
  static constexpr uint32_t kCrossingBytes = 11;
  static constexpr uint32_t kStreetBytes = 31;
  // The longest go time of a signal's phase that a record may hold.
  static constexpr int32_t kMostGoTime = 3600;

  // What `hour` has otherwise than `editing`: its crossings and streets
  // that `editing` lacks or has otherwise (a street by its ends, length,
  // capacity and guidance, and, `withTimes`, its velocity and free-flow
  // time, which otherwise travel with the free-flow times), and the ids of
  // the crossings and streets that only `editing` has.
  static CSimHourNetwork Between(const CSimTrafficSlot& hour, const CSimTrafficSlot& editing, bool withTimes = false);
  bool Empty() const { return crossings.empty() && crossingsGone.empty() && streets.empty() && streetsGone.empty(); }

  // The record: the four lists, each its count and its entries.
  uint32_t Size() const;
  bool Save(FILE* file) const;
  // A record of `length` bytes read back; false, and nothing taken, for one
  // that does not fit its length or holds a value out of its range.
  bool Load(FILE* file, uint32_t length);

  // Makes `slot`, a new copy of the editing network, the hour's: the
  // crossings as given are added or set, the streets gone and those given
  // otherwise are taken out, those given are made as given, and the
  // crossings gone are taken out last. False when a change does not fit
  // the slot's network; the slot is then half changed, for the caller to
  // throw away.
  bool ApplyTo(CSimTrafficSlot& slot) const;
  // The highest crossing and street ids the changes name.
  int HighestCrossing() const;
  int HighestStreet() const;

  std::vector<Crossing> crossings;
  std::vector<int16_t> crossingsGone;
  std::vector<Street> streets;
  std::vector<int16_t> streetsGone;
};
