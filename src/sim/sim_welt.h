#pragma once
// The demand simulation's root: the clock of simulated hours, the chain of
// network time slots (editing, computing, computed, active) and the hourly
// step machine that computes one hour in frame-sized calls.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sim/sim_date.h"
#include "sim/sim_hour_network.h"
#include "sim/sim_network.h"
#include "sim/sim_world_links.h"

class CSimTrafficSlot;
class CSimDistrict;

class CSimObject {
 public:
  virtual ~CSimObject() = default;
  virtual int StartNextIntervall(bool modelStep) = 0;
  virtual int AddCrossing(short id) = 0;
  virtual int AddStreet(const short& startId, const TSimDirection& startSide, const short& endId,
                        const TSimDirection& endSide, int length, short id) = 0;
  virtual void PrintData(FILE* file) = 0;
};

class CSimWelt : public CSimObject {
 public:
  explicit CSimWelt(CSimWeltParts* parts);
  ~CSimWelt() override;
  CSimWelt(const CSimWelt&) = delete;
  CSimWelt& operator=(const CSimWelt&) = delete;

  bool Create(CSimLocationFactory* factory);
  bool Destroy();
  // Lets the city's agents go before the buildings are taken down as a
  // whole: otherwise every building that goes sends its agents looking for
  // another home in a town that is going away, to be logged as having none.
  void ReleaseAgents();
  bool IsValid() const { return m_valid != 0; }

  int StartNextIntervall(bool modelStep) override;
  int Computate(int countdown);
  bool ActivateCalculatedSlot();
  int ComputateState() const { return m_state; }
  int ComputateSlotState(int& pass) const;
  CSimDate Date() const;
  void ResetDate();
  void PrintData(FILE* file) override;

  // Network editing, passed to the editing slot.
  int AddCrossing(short id) override;
  int AddStreet(const short& startId, const TSimDirection& startSide, const short& endId,
                const TSimDirection& endSide, int length, short id) override;
  bool RemoveStreet(const short& id);
  bool RelinkStreet(const short& id, const short& startId, const TSimDirection& startSide, const short& endId,
                    const TSimDirection& endSide, const int& length);
  bool RemoveCrossing(const short& id);
  bool MergeCrossings(short kept, short merged);
  bool GetCrossingsOfStreet(const short& id, short* start, short* end);
  bool SetCrossingType(short id, ESimCrossingType type);
  bool SetNW_GoTime(short id, int seconds);
  bool SetNE_GoTime(short id, int seconds);
  bool SetStreetCapacity(const short& id, const short& capacity);
  bool SetStreetLength(const short& id, const int& length);
  bool SetStreetVelocity(const short& id, const double& velocity);
  bool SetStreetVls(const short& id, bool on);
  bool IsCrossingValid(short id) const;
  double StreetVelocity(short id) const;
  // Whether `crossings` more crossings and `streets` more streets would
  // each get an id of their own.
  bool HasFreeIds(int crossings, int streets) const;

  // Queries on the active slot.
  int CarFlow(const short& street) const;
  int StreetCapacity(short street) const;
  int CrossingFlow(short crossing, short street) const;
  int CrossingCapacity(short crossing, short street) const;
  int StreetLength(short street) const;
  int StreetTravelTime(short street) const;
  CSimTrafficSlot* pTrafficSlot(int which = 0) const;
  CSimStreet* GetStreet(short id, int which) const;
  CSimCrossing* GetFirstCrossing(int which) const;

  bool RegisterLocation(CSimLocation* location, short districtId);
  bool RemoveLocation(CSimLocation* location);
  CSimDistrict* GetDistrict(int x, int y) const;
  CCyberNet* pCyberNet() const;
  // The size of the cause-effect network's node of that name; false when
  // the network has no such node.
  bool CyberNodeSize(const char* name, double& size) const;
  // The city's growth targets; false when the game sets none.
  bool GrowthTargets(int& jobs, int& homes, int& people) const;
  // The car parks' records (CSimWeltParts::ParkingData); null without.
  CSimParkingDataSource* ParkingData() const;
  // True while a savegame is being read.
  bool LoadingGame() const;
  // The version of the savegame being read.
  int LoadVersion() const;
  // A step of the game's loading indicator (CSimWeltParts::LoadProgress).
  void LoadProgress(FILE* file) const;
  // The first hour that a game computes (hour 6 of its first day).
  static constexpr int kFirstHour = 6;
  CSimCityModell* pCityModell() const { return m_city; }
  void CalculateTripStats();

  bool Save(FILE* file);
  bool Load(FILE* file);
  // The city model's state beyond the block (CSimCityModell::SaveState).
  uint32_t StateSize() const;
  bool SaveState(FILE* file) const;
  bool LoadState(FILE* file, uint32_t length);
  // The trips the active hour was computed with (CSimTrafficSlot::SaveTrips),
  // and such trips read back for the next Load, which computes the loaded
  // hour from them instead of from the loaded people's trips of the hour
  // (those may have changed with the hour's step of the city).
  uint32_t HourTripsSize() const;
  bool SaveHourTrips(FILE* file) const;
  bool TakeHourTrips(FILE* file, uint32_t length);
  // The free-flow times of the streets whose active or editing slot routes
  // by another than its length and velocity give (a speed or length set
  // since the slot was made: a new value reaches the routing of the slots
  // made after it): 20 bytes a street, its id and both times.
  uint32_t FreeFlowSize() const;
  bool SaveFreeFlow(FILE* file) const;
  // Such times read back for the next Load, which routes the loaded hour
  // and the hour after it by them; false for a record that does not fit or
  // a time that is no positive number up to the travel times' cap.
  bool TakeFreeFlow(FILE* file, uint32_t length);
  // How the network the active hour was routed on differs from the one
  // being edited (CSimHourNetwork): what an edit made since the hour's
  // start changed; 0 bytes when nothing did.
  uint32_t HourNetworkSize() const;
  bool SaveHourNetwork(FILE* file) const;
  // Such changes read back for the next Load, which routes the loaded hour
  // on the loaded network with them taken back; false for a record that
  // does not fit.
  bool TakeHourNetwork(FILE* file, uint32_t length);
  // The id sources of crossings and streets (the highest id given, where
  // the search for a free one goes on), when a load would not find them
  // again from the ids the network holds: a crossing or street of a higher
  // id went. 8 bytes; 0 when they need no keeping.
  static constexpr uint32_t kIdSourceBytes = 8;
  uint32_t IdSourcesSize() const;
  bool SaveIdSources(FILE* file) const;
  // Such sources read back for the next Load; false for a record that does
  // not fit or an id out of range.
  bool TakeIdSources(FILE* file, uint32_t length);

  // The next hour when the game is saved while it is being computed (or is
  // computed and its model step due): how many routing steps it made, the
  // trips it routes (once taken) and how the network it is routed on, the
  // editing one as the computation began, differs from the editing one now.
  // 0 bytes when no hour is under way.
  uint32_t NextHourSize() const;
  bool SaveNextHour(FILE* file) const;
  // Such an hour read back for the next Load, which computes it again on
  // that network, its steps made so far at once; false for a record that
  // does not fit.
  bool TakeNextHour(FILE* file, uint32_t length);

  // The slots by role, for the views and tests.
  CSimTrafficSlot* EditingSlot() const { return m_editing; }
  CSimTrafficSlot* ComputingSlot() const { return m_computing; }
  CSimTrafficSlot* ComputedSlot() const { return m_computed; }
  CSimTrafficSlot* ActiveSlot() const {
    FinishLoadedHour();
    return m_active;
  }
  // Whether the loaded hour's routing pass is still running in slices.
  bool LoadedHourPending() const { return m_loadedPending != 0; }

 private:
  // The hour that a load makes active has its routing pass run a slice per
  // Computate() call; whatever reads the active hour, and the start of the
  // next hour, first runs what is left of it.
  void FinishLoadedHour() const;
  // One step of the loaded hour's routing pass; the step state.
  int LoadedHourStep() const;
  bool EditingReady(const char* where) const;
  // Blocks for the next copy of the editing slot's network, then for as
  // many trips as the computing hour has, at most kStockBytesPerCall of new
  // ones a call: the copy of an hour's start and the next hour's trips take
  // them instead of fresh memory, a page fault per 4 KB.
  static constexpr size_t kStockBytesPerCall = 64 * 1024;
  void StockNodes() const;
  static CSimTrafficSlot* DeleteSlot(CSimTrafficSlot* slot);
  CSimTrafficSlot* SlotByRole(int which) const;

  // The ids of one kind: new ones count up from the highest given; once
  // every id up to the highest has been given, the ids that no hour holds
  // any more (a removed one stays taken for the rest of its hour) are given
  // again, searched from where the last search ended.
  struct IdSource {
    unsigned short highest = 0;
    unsigned short reuseFrom = 1;
  };
  // Whether a slot holds a crossing (street) under the id.
  bool IdInUse(short id, bool street) const;
  // The id for a new crossing (street), 0 when none is free.
  short NextId(IdSource& ids, bool street);
  // Counts free ids up to `enough`.
  int CountFreeIds(const IdSource& ids, bool street, int enough) const;

  CSimWeltParts* m_parts;
  unsigned char m_valid = 0;
  CSimTrafficSlot* m_editing = nullptr;
  CSimTrafficSlot* m_active = nullptr;
  CSimTrafficSlot* m_computed = nullptr;
  CSimTrafficSlot* m_computing = nullptr;
  IdSource m_crossingIds;
  IdSource m_streetIds;
  unsigned short m_slotIds = 0;
  CSimCityModell* m_city = nullptr;
  CCyberNet* m_cyberNet = nullptr;
  int m_state = 0;
  unsigned char m_modelStep = 0;
  int m_countdown = 0;
  mutable unsigned char m_loadedPending = 0;
  // The saved hour's trips taken for the next Load.
  CSimTrip* m_loadTrips = nullptr;
  struct SKeptFreeFlow {
    int32_t street;
    double active, editing;
  };
  // The streets whose free-flow times differ from their length and velocity.
  std::vector<SKeptFreeFlow> KeptFreeFlow() const;
  // The saved free-flow times taken for the next Load.
  std::vector<SKeptFreeFlow> m_loadFreeFlow;
  // The active hour's network as it differs from the editing one.
  CSimHourNetwork HourNetwork() const;
  // A copy of the editing slot made the loaded hour's network by `changes`;
  // null when there are none or they do not fit the loaded network.
  CSimTrafficSlot* LoadedHourNetwork(const CSimHourNetwork& changes);
  // A copy of the editing slot, its free-flow times as they stand, changed
  // by `changes`; null when they do not fit.
  CSimTrafficSlot* CopyOfEditing(const CSimHourNetwork& changes, short id, const CSimDate& date);
  // The saved hour's network changes taken for the next Load.
  CSimHourNetwork m_loadHourNetwork;
  // The hour under way: the computing slot, or the computed one whose
  // model step is due; null when none is.
  CSimTrafficSlot* NextHourSlot() const;
  // The routing steps the hour under way made.
  uint32_t m_computeSteps = 0;
  // The stages of a saved hour under way: its trips not yet taken, or
  // being routed.
  static constexpr uint8_t kNextHourTrips = 2, kNextHourRouting = 4;
  static constexpr uint32_t kNextHourHead = 5;
  struct SKeptNextHour {
    bool taken = false;
    uint8_t stage = 0;
    uint32_t steps = 0;
    CSimHourNetwork changes;
    CSimTrip* trips = nullptr;
  };
  // The saved hour under way taken for the next Load.
  SKeptNextHour m_loadNextHour;
  // Makes the kept hour the one under way after the loaded one, its network
  // a copy of the loaded editing one with the changes, its routing steps
  // made so far run again at once. A record that does not fit leaves the
  // hour to be started as after any load.
  void ResumeNextHour(SKeptNextHour kept, const CSimDate& loaded);
  // The id sources as a load rebuilds them: the highest ids of the editing
  // network, of the active hour's and of the hour under way.
  IdSource RebuiltIds(bool streets) const;
  // The saved id sources taken for the next Load; none when `taken` is off.
  struct SKeptIds {
    bool taken = false;
    IdSource crossings, streets;
  } m_loadIds;
  CBusNetMatrix* m_firstMatrix = nullptr;
  CBusNetMatrix* m_secondMatrix = nullptr;
};
