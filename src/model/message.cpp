/*
 * Keeps the game's messages: a table shared by every instance holding each group and entry's
 * texts, type, last raise time and interval, a list of raised events with the newest first, and a
 * wait queue for messages raised while a newer one is still being shown. ActivateMessage refuses a
 * message, queues it or hands it to AddMessage, which fills the newest event slot with the table's
 * texts formatted with the given values. CheckWaitMessage moves the queue's head into the list
 * once the showing time has passed. Each event and queue entry keeps the text buffers the
 * constructor gave it; the list and the queue move them by rotation and never reallocate. The host
 * supplies the game mode, the map mark, map centring and line lookup.
 */
#include "model/message.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "framework/qno_log.h"
#include "framework/zor_record.h"
#include "framework/zor_seams.h"
#include "gui/screen_window.h"
#include "model/data_exchange.h"
#include "model/message_format.h"
#include "sim/sim_city_model.h"
#include "sim/sim_welt.h"

// One record per group and entry; its texts belong to g_tableOwner, and its time and interval
// drive the repeat guard in ActivateMessage.
M_Type Global_Messages[kMessageGroups][kMessageEntries];

namespace {

// The message system that filled the shared table last; only it frees the
// table's texts, so that an older one going away leaves them alone.
const CMessage* g_tableOwner = nullptr;

constexpr uint32_t kShowingTime = 55000;      // a shown message stays this long before the next
constexpr uint32_t kQueueOvertakeAge = 137500;  // a queue this old lets more important messages ahead
constexpr uint32_t kMarkTime = 60000;          // the map mark and the ticker last this long
constexpr uint32_t kTopTime = 30000;           // the newest message counts as new this long
constexpr int kEventWindow = 217;
constexpr int kMessageListWindow = 218;
constexpr int kEventTextPanel = 239;  // the list's panel with the selected event's text
// The windows that show the newest event's text while they hold the game.
constexpr int kHoldingEventWindows[] = {232, 233, 234, 236, 248};

// Every table lookup goes through Table, which uses this, so a pair out of range yields null
// rather than a read past the table.
bool ValidPair(int group, int entry) {
  return group >= 0 && group < kMessageGroups && entry >= 0 && entry < kMessageEntries;
}

// Copies text into a buffer of size bytes, cut to fit, always ended.
void CopyInto(char* buffer, size_t size, const char* text) {
  // strncpy leaves no terminator when the text fills the buffer, so the last byte is set by hand:
  // with size 4, "hello" becomes "hel".
  if (!buffer || size == 0) return;
  std::strncpy(buffer, text ? text : "", size);
  buffer[size - 1] = '\0';
}

// The map is 128 by 128 cells; the -1 that marks a message without a place fails this test.
bool OnMap(int x, int y) { return x >= 0 && x < 128 && y >= 0 && y < 128; }

// The values and the marked rectangle a message is raised with.
void SetPlace(M_Type& record, float v1, float v2, float v3, int x, int y, int xd, int yd) {
  record.value1 = v1;
  record.value2 = v2;
  record.value3 = v3;
  record.x = x;
  record.y = y;
  record.xd = xd;
  record.yd = yd;
}

}  // namespace

// Texts are copied, cut to the fixed sizes, only when both records have both buffers; every other
// field is copied regardless, and null or self is a no-op.
void M_Type::Copy(const M_Type* other) {
  if (!other || other == this) return;
  if (shortText && longText && other->shortText && other->longText) {
    CopyInto(shortText, kShortTextSize, other->shortText);
    CopyInto(longText, kLongTextSize, other->longText);
  }
  type = other->type;
  value1 = other->value1;
  value2 = other->value2;
  value3 = other->value3;
  x = other->x;
  y = other->y;
  xd = other->xd;
  yd = other->yd;
  window = other->window;
  processed = other->processed;
  time = other->time;
  interval = other->interval;
}

// ---- life ----

CMessage::CMessage(CMessageHost* host, int language) {
  // Taking ownership first means this instance frees the table's texts on destruction, including
  // those an older instance loaded.
  SetHost(host);
  g_tableOwner = this;
  for (auto& group : Global_Messages) {
    for (M_Type& record : group) {
      ReplaceText(record.shortText, nullptr);
      ReplaceText(record.longText, nullptr);
      record = M_Type{};
      record.value1 = record.value2 = record.value3 = 0.0f;
    }
  }
  // Events and queue entries get their fixed buffers here, once; everything later writes into them
  // or rotates them.
  LoadMessageTexte(language);
  for (M_Type& event : m_Events) AllocBuffers(event);
  for (M_Type& queued : m_Queue) AllocBuffers(queued);
  for (SPair& slot : m_BeraterSlots) slot = SPair{};
  GetInfoTextFromFile(language);
}

CMessage::~CMessage() {
  SetAchtungMessage(nullptr);
  SetAchtungJaNeinText(nullptr);
  FreeInfoTexts();
  for (M_Type& event : m_Events) FreeBuffers(event);
  for (M_Type& queued : m_Queue) FreeBuffers(queued);
  // A newer instance has loaded its own texts into the shared table, so only the current owner
  // frees them.
  if (g_tableOwner != this) return;
  g_tableOwner = nullptr;
  for (auto& group : Global_Messages) {
    for (M_Type& record : group) {
      ReplaceText(record.shortText, nullptr);
      ReplaceText(record.longText, nullptr);
    }
  }
}

// Falling back to the built-in host keeps m_pHost non-null, which every method relies on when
// calling it without a check.
void CMessage::SetHost(CMessageHost* host) { m_pHost = host ? host : &m_DefaultHost; }

M_Type* CMessage::Table(int group, int entry) {
  return ValidPair(group, entry) ? &Global_Messages[group][entry] : nullptr;
}

// Zero-initialised, so a fresh buffer reads as an empty text.
void CMessage::AllocBuffers(M_Type& record) {
  record.shortText = new char[kShortTextSize]();
  record.longText = new char[kLongTextSize]();
  record.processed = 0;
  record.type = MESSAGE_NOTICE_1;
}

void CMessage::FreeBuffers(M_Type& record) {
  delete[] record.shortText;
  delete[] record.longText;
  record.shortText = record.longText = nullptr;
}

// Frees the old text and stores a copy including the terminator; a null text leaves the pointer
// null.
void CMessage::ReplaceText(char*& into, const char* text) {
  delete[] into;
  into = nullptr;
  if (!text) return;
  const size_t n = std::strlen(text);
  into = new char[n + 1];
  std::memcpy(into, text, n + 1);
}

// Only the record's header is written and the load reads nothing, so events, queue and timing
// start empty after a load.
int CMessage::SerializeGameStore(FILE* file) {
  ZorRecordWriter w(file);
  w.Header("MESSAGE", 0);
  return w.Ok() ? 0 : 1;
}

int CMessage::SerializeGameLoad(FILE*) { return 0; }

// ---- raising and pacing ----

int CMessage::ActivateMessage(int group, int entry, float value1, float value2, float value3, int x, int y, int window,
                              int xd, int yd) {
  // In game mode 3 no message is raised at all.
  if (m_pHost->GetGameModus() == 3) return 1;
  const uint32_t now = kfx_GetTicks();
  // Times are compared by what has passed since them: right across the
  // wrap of the tick count.
  if (now - m_BlockFrom < m_BlockFor && group != 19 && group != 20) return 1;
  const M_Type* record = Table(group, entry);
  if (!record) return 1;
  // A message raised again within one and a half times its interval is refused: an interval of
  // 40000 allows a repeat only after 60000 ms. The product is taken in 64 bits so it cannot
  // overflow before halving.
  if (now - record->time <= static_cast<uint32_t>(record->interval * 3ull / 2)) return 1;
  if (m_EventCount > 0) {
    const M_Type* newest = Table(m_EventPairs[0].group, m_EventPairs[0].entry);
    // While the newest event is younger than the showing time, a new message waits in the queue
    // instead of displacing it.
    if (newest && now - newest->time < kShowingTime) {
      // A full queue or one that holds the message already refuses it, and
      // the caller hears so: it keeps its own time and retries later.
      return AddWaitMessage(group, entry, value1, value2, value3, x, y, window, xd, yd);
    }
  }
  QNO_ERROR3(QNO_SEV_WARNING, "SetMessage: %s %i %i\n", record->shortText ? record->shortText : "", group, entry);
  AddMessage(group, entry, value1, value2, value3, x, y, window, xd, yd);
  return 0;
}

void CMessage::RemoveEventAt(int i) {
  if (i < 0 || i >= m_EventCount) return;
  // Rotating keeps every record's buffers: the removed one goes to the end.
  std::rotate(m_Events + i, m_Events + i + 1, m_Events + kEventListSize);
  std::rotate(m_EventPairs + i, m_EventPairs + i + 1, m_EventPairs + kEventListSize);
  m_Events[kEventListSize - 1].shortText[0] = '\0';
  m_Events[kEventListSize - 1].longText[0] = '\0';
  --m_EventCount;
  if (m_Selected >= i) --m_Selected;
}

void CMessage::FormatEntry(M_Type& event, const M_Type& table, float v1, float v2, float v3) {
  // A first value of -1 means the message carries no values, and the texts are copied unformatted.
  if (v1 == -1.0f) {
    CopyInto(event.shortText, kShortTextSize, table.shortText);
    CopyInto(event.longText, kLongTextSize, table.longText);
    return;
  }
  double values[3] = {v1, v2, v3};
  int count = 3;
  // The count of values is set by the first -1 among the second and third: (12.7, -1, any) formats
  // one value, shown as 12 when the short text holds "%i".
  if (v2 == -1.0f) {
    count = 1;
    // A short text that counts in whole numbers makes both texts do so.
    if (std::strstr(table.shortText, "%i")) values[0] = static_cast<double>(static_cast<int>(v1));
  } else if (v3 == -1.0f) {
    count = 2;
  }
  ZorFormatMessageText(event.shortText, kShortTextSize, table.shortText, values, count);
  ZorFormatMessageText(event.longText, kLongTextSize, table.longText, values, count);
}

int CMessage::AddMessage(int group, int entry, float value1, float value2, float value3, int x, int y, int window,
                         int xd, int yd) {
  M_Type* record = Table(group, entry);
  if (!record) return 1;
  // CheckBack may veto the message before anything is changed.
  if (!CheckBack(group, entry, value1, value2, value3, x, y, window, xd, yd)) return 1;
  record->value1 = value1;
  record->value2 = value2;
  record->value3 = value3;
  if (!record->shortText || !record->longText) return 1;
  // Any earlier event of the same pair is removed, so each pair appears at most once in the list.
  for (int i = m_EventCount - 1; i >= 0; --i)
    if (m_EventPairs[i].group == group && m_EventPairs[i].entry == entry) RemoveEventAt(i);
  // Capping the count before rotating the last slot to the front means a full list drops its
  // oldest event and reuses its buffers for the new one.
  m_EventCount = std::min(m_EventCount, kEventListSize - 1);
  std::rotate(m_Events, m_Events + kEventListSize - 1, m_Events + kEventListSize);
  std::rotate(m_EventPairs, m_EventPairs + kEventListSize - 1, m_EventPairs + kEventListSize);
  // Keeps the selection on the same event after the shift; on an empty list the bound is -1, so a
  // first event is left unselected.
  m_Selected = std::min(m_Selected + 1, m_EventCount - 1);
  ++m_EventCount;

  M_Type& event = m_Events[0];
  // -1 asks for the window stored in the table record.
  event.window = window != -1 ? window : record->window;
  m_EventPairs[0] = SPair{group, entry};
  // Kept to tell the event again in the other language.
  event.value1 = value1;
  event.value2 = value2;
  event.value3 = value3;
  event.processed = 0;
  FormatEntry(event, *record, value1, value2, value3);
  const uint32_t now = kfx_GetTicks();
  // m_LastShown paces CheckWaitMessage, and the record's time feeds the repeat guard in
  // ActivateMessage.
  m_LastShown = now;
  record->time = now;
  event.time = now;
  event.type = record->type;
  SetPlace(event, value1, value2, value3, x, y, xd, yd);
  record->x = x;
  record->y = y;
  if (m_AutoEvents == 1) m_pHost->ActivateEventWindow();
  if (m_pWindowTree) m_pWindowTree->SetZorvaList(kMessageListWindow, -2, nullptr, 1);
  return 0;
}

int CMessage::AddWaitMessage(int group, int entry, float value1, float value2, float value3, int x, int y, int window,
                             int xd, int yd) {
  const M_Type* record = Table(group, entry);
  if (!record) return 1;
  // A pair already waiting is refused, so the queue holds each pair at most once.
  for (int i = 0; i < m_QueueCount; ++i)
    if (m_QueuePairs[i].group == group && m_QueuePairs[i].entry == entry) return 1;
  const uint32_t now = kfx_GetTicks();
  int place = m_QueueCount;
  // Normally the message goes to the end; once the oldest entry has waited past kQueueOvertakeAge,
  // it goes ahead of the first entry whose table type is greater.
  if (m_QueueCount > 0 && now - m_Queue[0].time > kQueueOvertakeAge) {
    for (int i = 0; i < m_QueueCount; ++i) {
      const M_Type* queued = Table(m_QueuePairs[i].group, m_QueuePairs[i].entry);
      if (queued && queued->type > record->type) {
        place = i;
        break;
      }
    }
  }
  // A full queue refuses an append, but an overtaking insert still goes in and drops the last
  // entry.
  if (place == m_QueueCount && m_QueueCount >= kWaitQueueSize) return 1;
  // Entries from the place on move back one; a full queue drops its last.
  std::rotate(m_Queue + place, m_Queue + kWaitQueueSize - 1, m_Queue + kWaitQueueSize);
  std::rotate(m_QueuePairs + place, m_QueuePairs + kWaitQueueSize - 1, m_QueuePairs + kWaitQueueSize);
  M_Type& queued = m_Queue[place];
  m_QueuePairs[place] = SPair{group, entry};
  queued.processed = 0;
  queued.type = record->type;
  SetPlace(queued, value1, value2, value3, x, y, xd, yd);
  queued.window = window;
  queued.time = now;
  // Without table texts the entry is left with empty texts.
  if (record->shortText && record->longText) {
    FormatEntry(queued, *record, value1, value2, value3);
  } else {
    queued.shortText[0] = queued.longText[0] = '\0';
  }
  m_QueueCount = std::min(m_QueueCount + 1, kWaitQueueSize);
  return 0;
}

int CMessage::CheckWaitMessage() {
  const uint32_t now = kfx_GetTicks();
  uint32_t markTime = 0;
  // The map mark is cleared once it has stood for kMarkTime, whether or not a message is waiting.
  if (m_pHost->GetMapMarkTime(&markTime) && now - markTime >= kMarkTime) m_pHost->ClearMapMark();
  if (now - m_LastShown <= kShowingTime || m_QueueCount == 0) return 0;
  // Copied before the rotation, which moves the head's buffers to the end; only its values and
  // place are used, since AddMessage formats again from the table.
  const M_Type first = m_Queue[0];
  const SPair pair = m_QueuePairs[0];
  std::rotate(m_Queue, m_Queue + 1, m_Queue + kWaitQueueSize);
  std::rotate(m_QueuePairs, m_QueuePairs + 1, m_QueuePairs + kWaitQueueSize);
  m_QueueCount = std::max(m_QueueCount - 1, 0);
  // Refused by its check, the message is dropped.
  AddMessage(pair.group, pair.entry, first.value1, first.value2, first.value3, first.x, first.y, first.window, first.xd,
             first.yd);
  return 0;
}

int CMessage::ResetMessage(int seconds) {
  m_BlockFrom = kfx_GetTicks();
  // The block lasts at most a day; a negative time gives no block.
  m_BlockFor = static_cast<uint32_t>(std::clamp(seconds, 0, 86400)) * 1000u;
  if (m_Achtung) m_Achtung[0] = '\0';
  m_EventCount = 0;
  for (M_Type& event : m_Events) event.shortText[0] = event.longText[0] = '\0';
  for (M_Type& queued : m_Queue) queued.shortText[0] = queued.longText[0] = '\0';
  m_QueueCount = 0;
  m_LastShown = 0;
  // Every record's time and interval are reset, so the repeat guard starts afresh for all
  // messages.
  for (auto& group : Global_Messages) {
    for (M_Type& record : group) {
      record.time = 0;
      record.interval = kMessageInterval;
      record.value1 = record.value2 = record.value3 = 0.0f;
    }
  }
  return 0;
}

// Puts a table entry into the newest event slot without shifting the list, overwriting event 0, so
// its texts can be looked at with fixed sample values.
int CMessage::AddCheckMessage(int group, int entry) {
  M_Type* record = Table(group, entry);
  if (!record) return 1;
  record->value1 = record->value2 = record->value3 = -1.0f;
  // An empty list gets a count of one so the written slot is shown.
  m_EventCount = std::max(m_EventCount, 1);
  M_Type& event = m_Events[0];
  if (record->shortText && record->longText) {
    m_EventPairs[0] = SPair{group, entry};
    event.processed = 0;
    if (std::strstr(record->longText, "%i") || std::strstr(record->longText, "%.2f")) {
      // Whole-number short texts are filled with whole samples, any other with decimal ones; texts
      // without a format are copied as they are.
      if (std::strstr(record->shortText, "%i")) {
        const double s[2] = {2, 2345}, l[2] = {2, 2344};
        ZorFormatMessageText(event.shortText, kShortTextSize, record->shortText, s, 2);
        ZorFormatMessageText(event.longText, kLongTextSize, record->longText, l, 2);
      } else {
        const double s[2] = {1.3456, 1.234}, l[2] = {1.34567, 1.234};
        ZorFormatMessageText(event.shortText, kShortTextSize, record->shortText, s, 2);
        ZorFormatMessageText(event.longText, kLongTextSize, record->longText, l, 2);
      }
    } else {
      CopyInto(event.shortText, kShortTextSize, record->shortText);
      CopyInto(event.longText, kLongTextSize, record->longText);
    }
  }
  const uint32_t now = kfx_GetTicks();
  record->time = now;
  event.time = now;
  // Without a place the event offers no map jump.
  event.x = event.y = event.xd = event.yd = -1;
  record->x = record->y = -1;
  event.value1 = event.value2 = event.value3 = -1.0f;
  event.type = record->type;
  if (m_AutoEvents == 1) m_pHost->ActivateEventWindow();
  if (m_pWindowTree) m_pWindowTree->SetZorvaList(kMessageListWindow, -2, nullptr, 1);
  return 0;
}

// ---- event list ----

const M_Type* CMessage::GetEvent(int i) const { return i >= 0 && i < m_EventCount ? &m_Events[i] : nullptr; }

bool CMessage::GetMessagePair(int i, int& group, int& entry) const {
  if (!GetEvent(i)) return false;
  group = m_EventPairs[i].group;
  entry = m_EventPairs[i].entry;
  return true;
}

const char* CMessage::GetMessageE(int i) const {
  const M_Type* e = GetEvent(i);
  return e ? e->shortText : nullptr;
}

const char* CMessage::GetSelectedEventLongText() const {
  const M_Type* e = GetEvent(m_Selected);
  return e ? e->longText : nullptr;
}

const char* CMessage::GetEventShortText() {
  if (m_EventCount == 0) CopyInto(m_Events[0].shortText, kShortTextSize, " ");
  return m_Events[0].shortText;
}

const char* CMessage::GetEventLongText() {
  if (m_EventCount == 0) CopyInto(m_Events[0].longText, kLongTextSize, " ");
  return m_Events[0].longText;
}

const char* CMessage::GetTopMessageShort() const {
  if (m_EventCount == 0 || kfx_GetTicks() - m_Events[0].time >= kTopTime) return nullptr;
  return m_Events[0].shortText;
}

const char* CMessage::GetTopMessageLong() const {
  if (m_EventCount == 0 || kfx_GetTicks() - m_Events[0].time >= kTopTime) return nullptr;
  return m_Events[0].longText;
}

const char* CMessage::GetToggleMessageShort(STime, int& x, int& y) const {
  if (m_EventCount == 0 || kfx_GetTicks() - m_Events[0].time >= kMarkTime) return nullptr;
  x = m_Events[0].x;
  y = m_Events[0].y;
  return m_Events[0].shortText;
}

uint32_t CMessage::GetMessageTicks(int i) const {
  const M_Type* e = GetEvent(i);
  return e ? e->time : 0;
}

int CMessage::GetMessageHourMinuteSeconds(int i, int& hour, int& minute, int& second) const {
  const M_Type* e = GetEvent(i);
  if (!e) return 0;
  // The wall-clock time of the raise is worked back from the ticks passed: an event raised 90000
  // ticks ago shows the current time less 90 seconds.
  const time_t shown = std::time(nullptr) - static_cast<time_t>((kfx_GetTicks() - e->time) / 1000);
  struct tm local{};
  localtime_r(&shown, &local);
  hour = local.tm_hour;
  minute = local.tm_min;
  second = local.tm_sec;
  return 0;
}

// The rectangle is written even when the place is off the map; the result is 1 then, as with an
// empty list.
int CMessage::GetTopMessageXYXDYD(int& x, int& y, int& xd, int& yd) const {
  if (m_EventCount == 0) {
    x = y = xd = yd = -1;
    return 1;
  }
  x = m_Events[0].x;
  y = m_Events[0].y;
  xd = m_Events[0].xd;
  yd = m_Events[0].yd;
  return OnMap(x, y) ? 0 : 1;
}

bool CMessage::CheckMessageForJump(int i) const {
  const M_Type* e = GetEvent(i);
  // An event can be jumped to when it has a place or a window to open.
  return e && ((e->x != -1 && e->y != -1) || e->window != -1);
}

int CMessage::GetMessageProcessed(int i) const {
  const M_Type* e = GetEvent(i);
  return e ? e->processed : 0;
}

void CMessage::ToggleMessageProcessed(int i) {
  if (i >= 0 && i < m_EventCount) m_Events[i].processed = m_Events[i].processed ? 0 : 1;
}

void CMessage::SelectEvent(int i) {
  m_Selected = i;
  if (const M_Type* e = GetEvent(i)) m_pHost->SetMapMark(e->x, e->y, e->xd, e->yd, kfx_GetTicks());
}

void CMessage::RemoveSelectedEvent() {
  // Removing the newest event closes the event window that shows it.
  if (m_Selected == 0) ActivateOrDeactivateWindow(kEventWindow, false);
  if (m_Selected >= 0 && m_Selected < m_EventCount) {
    const int selected = m_Selected;
    RemoveEventAt(selected);
    // The selection stays on the same index, so the next older event becomes selected; past the
    // end it steps back: with 3 events and selection 2, it ends at 1.
    m_Selected = selected;
  }
  if (m_Selected >= m_EventCount) --m_Selected;
}

int CMessage::RemoveMessage(int i) {
  // Only listed events: removing an empty place would lose the count.
  if (m_EventCount == 0 || i < 0 || i >= kEventListSize || i >= m_EventCount) return 1;
  RemoveEventAt(i);
  return 0;
}

// Events and queue entries inside the rectangle lose their place, so no jump leads there; a zero
// width or height forgets nothing.
void CMessage::ForgetPlace(int x, int y, int w, int h) {
  auto forget = [&](M_Type& m) {
    if (m.x >= x && m.x < x + w && m.y >= y && m.y < y + h) {
      m.x = m.y = -1;
      m.xd = m.yd = 0;
    }
  };
  for (int i = 0; i < m_EventCount; ++i) forget(m_Events[i]);
  for (int i = 0; i < m_QueueCount; ++i) forget(m_Queue[i]);
}

void CMessage::ActivateOrDeactivateWindow(int id, bool open) {
  if (!m_pWindowTree) return;
  if (open)
    m_pWindowTree->ActivateWindow(id, static_cast<EOverType>(1));
  else
    m_pWindowTree->DeActivateWindow(id, static_cast<EOverType>(0));
}

void CMessage::GotoEvent(int i, bool selectLine) {
  const M_Type* e = GetEvent(i);
  if (!e) return;
  if (OnMap(e->x, e->y)) {
    m_pHost->CenterMap(e->x, e->y);
    m_pHost->SetMapMark(e->x, e->y, e->xd, e->yd, kfx_GetTicks());
  }
  // For group 0 a non-negative first value is taken as a line id; when no line has it, null is
  // selected with 65535.
  if (selectLine && m_EventPairs[i].group == 0 && e->value1 >= 0.0f) {
    COpnvLine* line = m_pHost->GetLineByID(static_cast<int>(e->value1));
    m_pHost->SelectLine(line, line ? static_cast<uint16_t>(static_cast<int>(e->value1)) : uint16_t{65535});
  }
  if (e->window == -1) return;
  // Window 129 first opens window 120 and closes windows 122 to 128.
  if (e->window == 129) {
    ActivateOrDeactivateWindow(120, true);
    for (int id = 122; id <= 128; ++id) ActivateOrDeactivateWindow(id, false);
  }
  ActivateOrDeactivateWindow(e->window, true);
}

void CMessage::GotoActiveMessage() {
  if (m_EventCount > 0) GotoEvent(0, false);
}

void CMessage::GotoSelectedMessage(int i) {
  if (i >= 0 && i < m_EventCount) GotoEvent(i, true);
}

void CMessage::GotoSelectedEvent() {
  const M_Type* e = GetEvent(m_Selected);
  if (e && OnMap(e->x, e->y)) {
    m_pHost->CenterMap(e->x, e->y);
    m_pHost->SetMapMark(e->x, e->y, e->xd, e->yd, kfx_GetTicks());
  }
}

// ---- queue ----

const char* CMessage::GetWaitMessageShort(int i) const {
  return i >= 0 && i < m_QueueCount ? m_Queue[i].shortText : nullptr;
}

bool CMessage::GetWaitMessagePair(int i, int& group, int& entry) const {
  if (i < 0 || i >= m_QueueCount) return false;
  group = m_QueuePairs[i].group;
  entry = m_QueuePairs[i].entry;
  return true;
}

// ---- advisers and the standing message ----

void CMessage::SetBerater(int n) { m_Berater = std::clamp(n - 1, 0, kAdvisers - 1); }

void CMessage::SetBeraterMessage(int slot, int group, int entry) {
  if (slot >= 0 && slot < kAdvisers) m_BeraterSlots[slot] = SPair{group, entry};
}

const char* CMessage::GetBeraterMessage() const {
  if (m_Berater < 0 || m_Berater >= kAdvisers) return nullptr;
  const M_Type* record = Table(m_BeraterSlots[m_Berater].group, m_BeraterSlots[m_Berater].entry);
  return record ? record->longText : nullptr;
}

int CMessage::SetBeraterZielMessage() {
  // Slot 4 gets the goal text of the mode; in mode 2 the entry is the host's scenario task, and
  // other modes leave the slot unchanged.
  switch (m_pHost->GetGameModus()) {
    case 0:
      SetBeraterMessage(4, 21, 3);
      break;
    case 1:
      SetBeraterMessage(4, 21, 4);
      break;
    case 2:
      SetBeraterMessage(4, 19, m_pHost->GetScenarioTask());
      break;
    default:
      break;
  }
  return 0;
}

void CMessage::SetStandardMessage(int group, int entry) { m_Standard = SPair{group, entry}; }

const char* CMessage::GetStandardMessage() const {
  // Either index at -1 means no standing message is set.
  if (m_Standard.group == -1 || m_Standard.entry == -1) return nullptr;
  const M_Type* record = Table(m_Standard.group, m_Standard.entry);
  return record ? record->longText : nullptr;
}

bool CMessage::CheckForGlobalMessage(int group, int entry) {
  const M_Type* record = Table(group, entry);
  // An entry counts as present once the table holds a short text for it.
  return record && record->shortText;
}

// ---- attention window ----

void CMessage::SetAchtungMessage(const char* text) { ReplaceText(m_Achtung, text); }
void CMessage::SetAchtungJaNeinText(const char* text) { ReplaceText(m_JaNein, text); }

// ---- language ----

int CMessage::ChangeLanguage(int language) {
  // The texts are reloaded before the kept event is formatted again, so it is told from the new
  // language's table.
  GetInfoTextFromFile(language);
  LoadMessageTexte(language);
  m_pHost->StatistikChangeLanguage(language);
  // A window that holds the game (a scenario's task, its goal reached, its
  // years run out, the city grown) shows the newest event's text: that one
  // event stays, told in the new language, rather than the window standing
  // empty.
  bool held = false;
  for (int id : kHoldingEventWindows)
    if (CScreenWindow* w = m_pWindowTree ? m_pWindowTree->GetWindowByID(id) : nullptr) held |= w->IsActive();
  M_Type* table = m_EventCount > 0 ? Table(m_EventPairs[0].group, m_EventPairs[0].entry) : nullptr;
  if (held && table && table->shortText && table->longText) {
    M_Type& event = m_Events[0];
    FormatEntry(event, *table, event.value1, event.value2, event.value3);
    m_EventCount = 1;
    m_Selected = 0;
  } else {
    m_EventCount = 0;
  }
  // The event window and the list's text panel showed texts of the emptied
  // list: they close rather than stand empty.
  ActivateOrDeactivateWindow(kEventWindow, false);
  ActivateOrDeactivateWindow(kEventTextPanel, false);
  if (m_pWindowTree) m_pWindowTree->SetChangedLanguage();
  // Every language other than 1 is stored as 0.
  m_pHost->StoreLanguage(language == 1 ? 1 : 0);
  return 0;
}
