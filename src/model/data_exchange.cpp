/*
 * Routes the program's named values and keeps the block of town-wide figures. A name starting "W."
 * reaches a cause-effect network node, "DX." a global variable in the list kept here, and any
 * other name the owner registered for its prefix. GetVarData, SetVarData and the Var helpers all
 * go through Apply, which reports whether anything answered. The block is saved and loaded field
 * by field in the order ForEachBlockField gives. A load starts with StartLoad, which resets the
 * block to a new game's, and SerializeGameLoad then lays the stored bytes over it. Writes and
 * owner registrations both raise m_Changes.
 */
#include "model/data_exchange.h"

#include <cstring>
#include <type_traits>

#include "cybernet/cyber_net.h"
#include "framework/qno_bytes.h"
#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "framework/zor_seams.h"

namespace {
// Each prefix ends in its dot, so "PR." does not take "PRM." or "PAR." names. The routes are tried
// in this order and the first match wins.
const char* const kRoutePrefixes[] = {"I.", "OPNV.", "PTA.", "F.", "PR.", "PRM.", "U.",
                                      "SV.", "MS.", "MZ.", "CS.", "TD.", "AR.", "PAR."};
constexpr const char* kRecordName = "DATAEXCHANGE";

// Compares only the prefix's length, so an empty prefix matches any name.
bool StartsWith(const char* name, const char* prefix) { return std::strncmp(name, prefix, std::strlen(prefix)) == 0; }
// The surrounding region's names ("UMLAND.CITY.PEOPLE.n") go to the owner of
// its prefix "U." as well, the traffic displays' ("TDISPLAY.NUMBER") to the
// owner of "TD.".
bool Routes(const char* name, const char* prefix) {
  // Example: "UMLAND.CITY.PEOPLE.3" does not start with "U." but still goes to that route.
  return StartsWith(name, prefix) || (std::strcmp(prefix, "U.") == 0 && StartsWith(name, "UMLAND.")) ||
         (std::strcmp(prefix, "TD.") == 0 && StartsWith(name, "TDISPLAY."));
}
}  // namespace

CDataExchange::CDataExchange() {
  // Every route starts without an owner and with its warning not yet given.
  for (int i = 0; i < kRoutes; ++i) m_Routes[i] = {kRoutePrefixes[i], nullptr, false};
  m_Block = NewBlock();
  const int32_t now = static_cast<int32_t>(kfx_GetTicks());
  m_Block.microcarMessageTime = now;
  m_Block.teleworkingMessageTime = now;
}

SDataExchangeBlock CDataExchange::NewBlock() {
  SDataExchangeBlock block{};
  // The streetNet figures start at -1, besetzungsGrad at 1.3 and berater at 1; all else is 0. A
  // short load keeps these values.
  for (float& v : block.streetNet) v = -1.0f;
  block.besetzungsGrad = 1.3f;
  block.berater = 1;
  return block;
}

void CDataExchange::StartLoad() {
  // Resets to a new game's block before SerializeGameLoad, whose short records keep the fields
  // they do not reach.
  m_Block = NewBlock();
  // The shortage comes from the loaded town's next hour, not from the game
  // that ran before.
  m_GrowthShortage = -1;
  AfterLoad();
}

void CDataExchange::AfterLoad() {
  // The money counter never survives a load. The message pacing restarts from now, with the loaded
  // quotes as its baseline.
  m_Block.moneyCounter = 0;
  const int32_t now = static_cast<int32_t>(kfx_GetTicks());
  m_Block.microcarMessageTime = now;
  m_Block.teleworkingMessageTime = now;
  m_Block.microcarMessageQuote = m_Block.quoteMicrocar;
  m_Block.teleworkingMessageQuote = m_Block.quoteTeleworking;
}

CDataExchange::~CDataExchange() { Destroy(); }

int CDataExchange::Create(CZorvaWorld* world, CSimWelt* simulation, CUserInt* userInt, CList* objectList) {
  m_pWorld = world;
  m_pSimulation = simulation;
  m_pUserInt = userInt;
  m_pObjectList = objectList;
  return 0;
}

int CDataExchange::Destroy() {
  // Removal disturbs the walk, so it restarts from the head after each variable, and the loop ends
  // when the list is empty. Each global is destroyed and deleted here.
  m_Globals.SetupZorvaCount(0);
  while (CZorvaObject* object = m_Globals.GetNextZorva()) {
    CVar* var = static_cast<CVar*>(object);
    m_Globals.RemoveZorva(var);
    var->Destroy();
    delete var;
    m_Globals.SetupZorvaCount(0);
  }
  return 0;
}

int CDataExchange::RegisterOwner(const char* prefix, CVarOwner* owner) {
  if (!prefix) return 1;
  for (Route& route : m_Routes)
    if (std::strcmp(route.prefix, prefix) == 0) {
      route.owner = owner;
      route.missingLogged = false;
      ++m_Changes;
      return 0;
    }
  return 1;
}

const char* CDataExchange::GetRoutePrefix(int i) { return i >= 0 && i < kRoutes ? kRoutePrefixes[i] : nullptr; }

int CDataExchange::GetWorldVars(const char* name, CVar* var) {
  if (!name || !var) return 1;
  // A "DX." name gives a copy of the global under the name without the prefix; a missing global
  // gives 1.
  if (StartsWith(name, "DX.")) {
    const CVar* global = GetVarByName(name + 3);
    if (!global) return 1;
    var->Copy(global);
    return 0;
  }
  for (Route& route : m_Routes) {
    if (!Routes(name, route.prefix)) continue;
    // A route without an owner warns once until RegisterOwner sets it again, and the name reads as
    // unknown.
    if (!route.owner) {
      if (!route.missingLogged)
        QNO_ERROR2(QNO_SEV_WARNING, "CDataExchange: no object answers %s (asked for %s); it reads 0", route.prefix,
                   name);
      route.missingLogged = true;
      return 1;
    }
    // The variable is only named and bound to the owner; its value is asked of the owner later.
    var->SetName(name);
    var->SetWorldOject(route.owner);
    return 0;
  }
  // Names no route takes, "W." names among them, give 1.
  return 1;
}

CVarOwner* CDataExchange::GetObjectByName(const char* name) {
  if (!name) return nullptr;
  if (StartsWith(name, "DX.")) return this;
  for (const Route& route : m_Routes)
    if (Routes(name, route.prefix)) return route.owner;
  return nullptr;
}

double CDataExchange::ApplyToNode(ExType op, const char* nodeName, double value, bool* known) {
  if (!m_pCyberNet) {
    QNO_ERROR(QNO_SEV_ERROR, "CDataExchange::DoVar() cyber == NULL");
    return 0.0;
  }
  CCyberNode* node = m_pCyberNet->pNode(nodeName);
  if (!node) {
    QNO_ERROR(QNO_SEV_ERROR, "CDataExchange::DoVar() Cybernode %s nicht gefunden", nodeName);
    return 0.0;
  }
  switch (op) {
    // The node's values come back rounded to float precision.
    case EX_GET: *known = true; return CVar::ToFloatPrecision(node->Size());
    case EX_MAX: *known = true; return CVar::ToFloatPrecision(node->MaxSize());
    case EX_MIN: *known = true; return CVar::ToFloatPrecision(node->MinSize());
    case EX_SET:
      *known = true;
      if (node->GetActive()) node->SetSize(value);
      return 0.0;
    default:
      // Add, subtract and step are not offered for nodes; they log and leave known false.
      QNO_ERROR(QNO_SEV_ERROR, "CDataExchange::DoVar() ungültige Operation");
      return 0.0;
  }
}

double CDataExchange::ApplyToGlobal(ExType op, const char* bareName, double value, bool* known) {
  // The global itself, not a copy: a write must reach every window that
  // shows it.
  CVar* var = GetVarByName(bareName);
  // An unknown name gives 0 and leaves known false.
  if (!var) return 0.0;
  *known = true;
  double result = 0.0;
  switch (op) {
    case EX_SET: var->SetValue(value); return 0.0;
    case EX_GET: var->GetValue(&result, true); return result;
    // Subtract returns the amount taken, while add returns 0.
    case EX_SUB: var->AddValue(-value); return value;
    case EX_ADD: var->AddValue(value); return 0.0;
    case EX_MAX: var->GetMax(&result); return result;
    case EX_MIN: var->GetMin(&result); return result;
    case EX_STEP: var->GetStep(&result); return result;
    default: return 0.0;
  }
}

double CDataExchange::Apply(ExType op, const char* name, double value, bool* known) {
  *known = false;
  // Counted before the name is checked, so a write that reaches nothing still counts as a change.
  if (op == EX_SET || op == EX_ADD || op == EX_SUB) ++m_Changes;
  if (!name) {
    QNO_ERROR(QNO_SEV_ERROR, "CDataExchange::DoVar() name == NULL");
    return 0.0;
  }
  // "W." alone names no node and gives 0.
  if (StartsWith(name, "W.")) return std::strlen(name) < 3 ? 0.0 : ApplyToNode(op, name + 2, value, known);
  if (StartsWith(name, "DX.")) return ApplyToGlobal(op, name + 3, value, known);

  CVar var;
  if (GetWorldVars(name, &var) != 0) return 0.0;
  double probe = 0.0;
  *known = var.GetZorvaObject()->GetVarData(var.GetName(), &probe) == 0;
  double result = 0.0;
  switch (op) {
    case EX_SET: var.SetValue(value); break;
    case EX_GET: var.GetValue(&result, true); break;
    case EX_SUB: var.AddValue(-value); result = value; break;
    case EX_ADD: var.AddValue(value); break;
    case EX_MAX: var.GetMax(&result); break;
    case EX_MIN: var.GetMin(&result); break;
    case EX_STEP: var.GetStep(&result); break;
    default: break;
  }
  // The temporary variable is torn down before returning.
  var.Destroy();
  return result;
}

double CDataExchange::DoVar(ExType op, const char* name, double value) {
  bool known = false;
  // The known flag is dropped, so failures read as 0.
  return Apply(op, name, value, &known);
}

double CDataExchange::GetVarValue(const char* name) {
  double v = 0.0;
  // An unanswered name reads as 0.
  GetVarData(name, &v);
  return v;
}

void CDataExchange::SetVarValue(const char* name, double value) { SetVarData(name, value); }
void CDataExchange::VarAddValue(const char* name, double value) { DoVar(EX_ADD, name, value); }
void CDataExchange::VarSubValue(const char* name, double value) { DoVar(EX_SUB, name, value); }

int CDataExchange::SetVarData(const char* name, double value) {
  bool known = false;
  Apply(EX_SET, name, value, &known);
  // 0 only when something answered the name.
  return known ? 0 : 1;
}

int CDataExchange::GetVarData(const char* name, double* value) {
  bool known = false;
  *value = Apply(EX_GET, name, 0.0, &known);
  return known ? 0 : 1;
}

int CDataExchange::GetVarMax(const char* name, float* max) {
  bool known = false;
  *max = static_cast<float>(Apply(EX_MAX, name, 0.0, &known));
  return known ? 0 : 1;
}

int CDataExchange::GetValue(const char* bareName, char* buffer, size_t size) {
  // Takes the bare global name, without "DX.".
  CVar* var = GetVarByName(bareName);
  if (!var) return 1;
  return var->GetValue(buffer, size);
}

int CDataExchange::AddVarHead(CVar* var) {
  if (!var) return 1;
  // Joining the list raises the variable's in-list count; RemoveVar lowers it only when the list
  // held the variable.
  m_Globals.AddHeadZorva(var);
  var->IncrementInListNumber();
  return 0;
}

int CDataExchange::RemoveVar(CVar* var) {
  if (!var || m_Globals.RemoveZorva(var) != 0) return 1;
  var->DecrementInListNumber();
  return 0;
}

int CDataExchange::DestroyVar(CVar* var) {
  // A variable the list does not hold is neither destroyed nor deleted.
  if (RemoveVar(var) != 0) return 1;
  var->Destroy();
  delete var;
  return 0;
}

namespace {

// Calls f with every field of the block, in the order the savegame holds them.
template <class F>
void ForEachBlockField(SDataExchangeBlock& b, F&& f) {
  // Every field is a 4-byte int32 or float, so the order alone gives each field its offset in the
  // record.
  for (int32_t& v : b.kept0) f(v);
  f(b.moneyCounter);
  f(b.kept16);
  f(b.statistik);
  for (float& v : b.streetNet) f(v);
  f(b.opnvNetLength);
  f(b.opnvNetExclusiveLength);
  f(b.streetNetLength);
  f(b.railNetValue);
  f(b.people);
  f(b.targetPeople);
  f(b.targetJobs);
  f(b.targetHomes);
  f(b.worker);
  f(b.workerD);
  f(b.workerI);
  f(b.fze);
  for (float& v : b.landUse) f(v);
  f(b.landUseShare);
  f(b.peopleValue);
  f(b.kept112);
  f(b.bebauteFlaeche);
  f(b.landUseU13);
  f(b.raumtrennung);
  f(b.kfz);
  f(b.quoteMicrocar);
  f(b.quoteH2);
  f(b.quoteECar);
  f(b.kept144);
  f(b.besetzungsGrad);
  f(b.teleWorker);
  f(b.h2Car);
  f(b.energieCar);
  f(b.microcar);
  f(b.verzichtAuto);
  f(b.berater);
  f(b.growthHindernis);
  f(b.quoteTeleworking);
  f(b.growthMessage);
  f(b.microcarMessageTime);
  f(b.microcarMessageQuote);
  f(b.teleworkingMessageTime);
  f(b.teleworkingMessageQuote);
}

// Each field moves as a 4-byte word at byte offset `at`.
void PutField(uint8_t* image, uint32_t at, int32_t v) { qno_wr32(image, at, static_cast<uint32_t>(v)); }
void PutField(uint8_t* image, uint32_t at, float v) { qno_wrf32(image, at, v); }
void GetField(const uint8_t* image, uint32_t at, int32_t& v) { v = static_cast<int32_t>(qno_rd32(image, at)); }
void GetField(const uint8_t* image, uint32_t at, float& v) { v = qno_rdf32(image, at); }

}  // namespace

int CDataExchange::SerializeGameStore(FILE* file) {
  ZorRecordWriter out(file);
  out.Header(kRecordName, kBlockSize);
  // A copy, since ForEachBlockField needs a non-const block. The lambda takes each field by value
  // and picks the float or int32 writer by its type.
  SDataExchangeBlock block = m_Block;
  ForEachBlockField(block, [&](auto v) {
    if constexpr (std::is_same_v<decltype(v), float>)
      out.F32(v);
    else
      out.I32(v);
  });
  return out.Ok() ? 0 : 1;
}

int CDataExchange::SerializeGameLoad(FILE* file, int length, int version) {
  ZorRecordReader in(file);
  // Older savegames hold a shorter block whose size the record states; the
  // block never takes more than it has room for.
  uint32_t wanted = kBlockSize;
  uint32_t rest = 0;
  // From kFullBlockVersion on, the full block is read and the stated length is not used.
  if (version < kFullBlockVersion) {
    wanted = length < 0 ? 0 : static_cast<uint32_t>(length);
    // A stated length past the block is cut to it and the surplus skipped, and a negative length
    // reads nothing. Example: a length of 40 fills only the first ten fields.
    if (wanted > kBlockSize) {
      rest = wanted - kBlockSize;
      wanted = kBlockSize;
    }
  }
  // The stored bytes go over the block's current values, so a short block
  // keeps the fields it does not reach, which a load starts as a new game's
  // (StartLoad).
  SDataExchangeBlock loaded = m_Block;
  // The image holds the current values first, so bytes not read decode back to what they were.
  uint8_t image[kBlockSize];
  uint32_t at = 0;
  ForEachBlockField(loaded, [&](auto& v) { PutField(image, at, v), at += 4; });
  in.Bytes(image, wanted);
  in.Skip(rest);
  // A cut-short record gives 1 and leaves m_Block as it was.
  if (!in.Ok()) return 1;
  at = 0;
  ForEachBlockField(loaded, [&](auto& v) { GetField(image, at, v), at += 4; });
  m_Block = loaded;
  AfterLoad();
  return 0;
}

void CDataExchange::SetTeleWorker(int n) {
  m_Block.teleWorker = n;
  // Example: 500 teleworkers of 2000 workers give 0.25; with no workers the quote is 0.
  m_Block.quoteTeleworking = m_Block.worker ? static_cast<float>(static_cast<double>(n) / m_Block.worker) : 0.0f;
}

void CDataExchange::SetH2Car(int n) {
  m_Block.h2Car = n;
  // A share of all vehicles, and 0 when there are none.
  m_Block.quoteH2 = m_Block.kfz ? static_cast<float>(static_cast<double>(n) / m_Block.kfz) : 0.0f;
}

void CDataExchange::SetEnergieCar(int n) {
  m_Block.energieCar = n;
  m_Block.quoteECar = m_Block.kfz ? static_cast<float>(static_cast<double>(n) / m_Block.kfz) : 0.0f;
}

void CDataExchange::UpdateQuoteMicrocar() {
  // Reads the two network nodes through "W." names, with an unknown node counted as 0: values 3
  // and 2 give 0.05.
  m_Block.quoteMicrocar = static_cast<float>((GetVarValue("W.K12.2") + GetVarValue("W.K12.3")) / 100.0);
}

float CDataExchange::GetQuoteMicroCar() {
  UpdateQuoteMicrocar();
  return m_Block.quoteMicrocar;
}

// Uses the stored microcar quote without refreshing it, unlike GetQuoteMicroCar.
float CDataExchange::GetQuotePkw() const {
  return 1.0f - (m_Block.quoteMicrocar + m_Block.quoteH2 + m_Block.quoteECar);
}

// Only the microcar share is taken off, and the result is truncated: 1000 vehicles at 0.05 give
// 950.
int CDataExchange::GetPkw() const { return static_cast<int>(m_Block.kfz * (1.0 - m_Block.quoteMicrocar)); }
int CDataExchange::GetPkwH2() const { return static_cast<int>(m_Block.kfz * static_cast<double>(m_Block.quoteH2)); }
int CDataExchange::GetPkwE() const { return static_cast<int>(m_Block.kfz * static_cast<double>(m_Block.quoteECar)); }
