// Opening and closing windows, with the fixed effects that window ids carry,
// the groups of pages, and the window-level action interpreter.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "gui/balloon_help.h"
#include "gui/gui_host.h"
#include "gui/item_text.h"
#include "gui/screen_window.h"

namespace {
// The game mode in which ActivateWindow leaves every window that CheckExpoActivateWindow lists
// closed, unless the host's debug info is on.
constexpr int kExpoMode = 3;
// While this yes/no question is up, opening any window blocks the host; closing 160 unblocks only
// when this question is not up, and closing 247 only when it is.
constexpr int kQuitQuestion = 79;
// FleetGuardHolds asks this question and hands the host kRunSavedActionKind as the action kind for
// the answer.
constexpr int kFleetQuestion = 81;
constexpr int kRunSavedActionKind = 117;
// Shown by action 131 when the selected crossing has at most one light.
constexpr int kNoTrafficLightWarning = 58;
// The line number given to SetSelectedLine when action 4 names a line that GetLineByID does not
// find.
constexpr int kNoLine = 65535;

// Linear search through the set; an empty set holds nothing.
bool In(int v, std::initializer_list<int> set) {
  for (int s : set)
    if (v == s) return true;
  return false;
}

// Both ends count: InRange(14, 10, 14) is true.
bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Street and crossing windows keep the place the player dragged them to.
bool KeepsItsPlace(int id) { return In(id, {190, 191, 194, 195, 229, 230}); }

// Stops at the first open id. The closing code uses it to clear a shared selection only when none
// of the companion windows is still open.
bool AnyOpen(std::initializer_list<int> ids) {
  CGuiHost* host = CGuiHost::Get();
  for (int id : ids)
    if (host->IsWindowOpen(id)) return true;
  return false;
}

// The first page a group opens and the pages it closes, in that order
// unless the group closes first.
struct GroupPages {
  int group;
  int opens;
  std::initializer_list<int> closes;
  bool closesFirst;
};

// Read by ActivateWindow with OVER_GROUP on a group id. For 80, page 90 opens first and then 86,
// 81, 87, 89, 84 and 92 close. For 160, 162 and 161 close first and then 163 opens. The opened
// page is never in its own close list.
const GroupPages kGroups[] = {
    {80, 90, {86, 81, 87, 89, 84, 92}, false},
    {110, 116, {115, 114, 112, 113}, false},
    {120, 122, {123, 124, 125, 126, 127, 128, 129}, false},
    {140, 141, {146, 142, 143, 144, 145}, false},
    {160, 163, {162, 161}, true},
    {170, 171, {173, 172}, false},
    {201, 202, {203, 204}, true},
    {214, 103, {102, 101}, true},
};

// The thematic map page that a tab shows: its picture, English picture and
// the map layer.
struct MapPage {
  int id;
  int picture;
  int englishPicture;
  int layer;
};
// Used by ActivateWindow's default case, and by action 36, to set the page's pictures and map
// layer.
const MapPage kMapPages[] = {{202, 36448, 50020, 1}, {203, 36442, 50014, 15}, {204, 36447, 50019, 6}};

// The adviser window, whose portrait shows the adviser whose text it shows.
constexpr int kAdviserWindow = 219;
// Indexed by the adviser number minus one; action 64 keeps that number in 1 to 5, so the index
// stays in 0 to 4.
const int kAdviserPictures[5] = {44205, 44207, 44206, 44204, 44208};
const int kAdviserPicturesEnglish[5] = {50038, 50044, 50043, 50041, 50045};
}  // namespace

// Follows m_top up to the window that has none; a window without a parent is its own root.
CScreenWindow* CScreenWindow::Root() {
  CScreenWindow* w = this;
  while (w->m_top) w = w->m_top;
  return w;
}

// Only the list. ActivateWindow also needs the exhibition mode and the debug info off before it
// keeps a window closed.
int CScreenWindow::CheckExpoActivateWindow(int id) {
  const bool kept = InRange(id, 10, 14) || In(id, {20, 21, 23, 25, 26, 28}) || InRange(id, 30, 59) ||
                    InRange(id, 80, 92) || InRange(id, 101, 103) || id == 110 || InRange(id, 112, 116) ||
                    InRange(id, 120, 133) || InRange(id, 140, 153) || InRange(id, 160, 163) ||
                    InRange(id, 170, 173) || InRange(id, 190, 195) || InRange(id, 200, 204) ||
                    InRange(id, 210, 221) || In(id, {223, 224}) || InRange(id, 227, 230) || InRange(id, 242, 244);
  return kept ? 1 : 0;
}

// A window other than this one is searched depth first, child list from the head. The first child
// whose call returns 0 ends the search. Each child is asked with OVER_GROUP, so OVER_FRONT and
// OVER_SINGLE hold only when the call reaches the window itself.
int CScreenWindow::ActivateWindow(int id, EOverType over) {
  if (id != -1 && id != m_id) {
    // The search hands on the group opening, whatever the caller asked.
    if (m_children)
      for (CScreenWindow* c = m_children->GetHead(); c; c = static_cast<CScreenWindow*>(c->GetNext()))
        if (c->ActivateWindow(id, OVER_GROUP) == 0) return 0;
    return 1;
  }
  CGuiHost* host = CGuiHost::Get();
  // Returns 0 as if done, and the window stays closed and out of the render list.
  if (host->GetGameMode() == kExpoMode && CheckExpoActivateWindow(m_id) && !host->IsDebugInfoOn()) return 0;
  CScreenWindow* root = Root();
  // The two help panels exclude each other: opening one closes the other, found from the root.
  if (m_id == 215) root->DeActivateWindow(242, OVER_SINGLE);
  if (m_id == 242) root->DeActivateWindow(215, OVER_SINGLE);

  // Bringing an open window to the front does not re-run what opening it
  // does to the savegame list: the player's selection there stays.
  const bool onlyToFront = m_active && over == OVER_FRONT;
  // A centred window opens in the middle of the screen as it is now: its
  // closing put it back to its standard place, which knows no screen size.
  if (!m_active && m_positionType == POSITION_CENTERED) Reposition(host->GetScreenWidth(), host->GetScreenHeight());
  m_active = 1;
  ResetItems();
  host->AddToRenderList(this);
  SetZorvaList(m_id, -2, nullptr, 1);
  // Opening 160 also blocks the host; closing 160 undoes this unless the quit question is up.
  if (m_id == 160 || host->GetYesNoWarningNumber() == kQuitQuestion) host->SetBlocked(true);

  switch (m_id) {
    case 218:
      // Window 218 brings back its text panel 239 when the panel was open at 218's last closing.
      // It only brings 239 to the front when 239 is still open, so 239's pages are not reset.
      if (host->GetWindow239Opened()) {
        CScreenWindow* w239 = GetWindowByID(239);
        if (w239 && w239->IsActive())
          host->BringToFront(w239);
        else
          ActivateWindow(239, OVER_GROUP);
      }
      break;
    case 239:
      if (CScreenWindow* w218 = GetWindowByID(218); w218 && w218->IsActive()) host->BringToFront(w218);
      // Recorded so that the next opening of 218 brings 239 back; DeActivateWindow clears it only
      // when 239 itself closes while open.
      host->SetWindow239Opened(true);
      break;
    case 161:
      // The two savegame pages rebuild the list with different flags. Both skip the rebuild when
      // the window only comes to the front.
      if (!onlyToFront) host->MakeLoadSaveGamesFromDirectory(true);
      break;
    case 162:
      if (!onlyToFront) host->MakeLoadSaveGamesFromDirectory(false);
      break;
    default:
      // A map page brought to the front by a press inside it keeps the
      // layer the player chose on it; opening it shows its first layer.
      for (const MapPage& page : kMapPages)
        if (page.id == m_id && !onlyToFront) {
          SetReplaceBitmap(page.picture, page.englishPicture);
          host->ChangeThematicMapFilter(page.layer);
        }
      break;
  }
  RefreshVars();

  // Group handling runs only for OVER_GROUP. Every window reached through a search by id gets it.
  if (over != OVER_GROUP) return 0;
  for (const GroupPages& g : kGroups) {
    if (g.group != m_id) continue;
    if (!g.closesFirst) root->ActivateWindow(g.opens, OVER_GROUP);
    for (int page : g.closes) root->DeActivateWindow(page, OVER_SINGLE);
    if (g.closesFirst) root->ActivateWindow(g.opens, OVER_GROUP);
    // The save page group rebuilds the list again after its pages have changed.
    if (m_id == 160) host->MakeLoadSaveGamesFromDirectory(true);
    // The map group puts the first map page's pictures on its own picture items.
    if (m_id == 201) SetReplaceBitmap(36448, 50020);
  }
  return 0;
}

// The child list's lookup also asks the id table, so any window of the tree is found. The window
// is then closed with the caller's over, unlike in ActivateWindow's search. Returns 1 when the id
// is not found.
int CScreenWindow::DeActivateWindow(int id, EOverType over) {
  if (id != -1 && id != m_id) {
    CScreenWindow* w = m_children ? m_children->GetWindowByID(id) : nullptr;
    return w ? w->DeActivateWindow(id, over) : 1;
  }
  CGuiHost* host = CGuiHost::Get();
  // The selected-building list is reset when 223 closes, or when one of 243 and 244 closes while
  // the other is not open.
  if (m_id == 223 || (m_id == 243 && !host->IsWindowOpen(244)) || (m_id == 244 && !host->IsWindowOpen(243)))
    host->ResetSelectedBuildingList();
  if (m_id == 220) host->ClearWarningHighlight();
  // Cleared only when 239 was open, so closing an already closed 239 leaves the flag alone.
  if (m_id == 239 && m_active) host->SetWindow239Opened(false);
  // Closing the line window ends line editing; a tool chosen instead, which
  // closes the window on its way, stays chosen.
  if (m_id == 227 && host->GetCurrentTool() >= 16 && host->GetCurrentTool() <= 21) host->SetToolStandard();
  if (m_id == 160 && host->GetYesNoWarningNumber() != kQuitQuestion) host->SetBlocked(false);
  if (m_id == 247 && host->GetYesNoWarningNumber() == kQuitQuestion) host->SetBlocked(false);

  // Street and crossing windows keep their place; every other window goes back to its standard
  // position.
  if (!KeepsItsPlace(m_id)) ResetPos(0, 0, false);
  m_active = 0;
  host->RemoveFromRenderList(this);
  ResetItems();
  // A closed window gets no release: a press that closed it while grabbing
  // its title would otherwise drag it along with the mouse once it opens.
  if (m_items) m_items->ForEach([](CItem* i) { i->EndDrag(); });
  if (m_id == 160) host->ClearNameEntry();
  // Only OVER_GROUP and OVER_OUTSIDE close the child windows, and they pass the same over on, so a
  // whole subtree closes. OVER_FRONT and OVER_SINGLE leave the children as they are.
  if ((over == OVER_GROUP || over == OVER_OUTSIDE) && m_children) {
    // The message list takes its text panel with it, and the panel is to
    // come back when the list opens again: only the panel's own closing
    // forgets that it was open.
    const bool panelOpened = host->GetWindow239Opened();
    m_children->ForEach([over](CScreenWindow* c) { c->DeActivateWindow(c->GetID(), over); });
    if (m_id == 218 && panelOpened && !host->GetWindow239Opened()) host->SetWindow239Opened(true);
  }

  if (In(m_id, {190, 191, 194, 195}) && !AnyOpen({190, 191, 194, 195})) host->ClearSelectedStreet();
  if (In(m_id, {229, 230}) && !AnyOpen({229, 230})) host->ClearSelectedCrossing();
  if (In(m_id, {221, 170, 224})) host->ClearBuildingMarker();
  if (In(m_id, {217, 218}) && !AnyOpen({217, 218})) host->ClearAdviserSelection();
  // A help panel that closes forgets its owner. Any other window's closing may leave a help
  // panel's owner hidden, so those panels are checked.
  if (In(m_id, {kHelpPanels[0], kHelpPanels[1]}))
    m_helpOwner = 0;
  else
    CloseHelpOfClosedWindows();
  return 0;
}

// Walks up to the root without testing the root's own m_active. A window that has no parent
// therefore always counts as shown.
bool CScreenWindow::IsShown() const {
  for (const CScreenWindow* w = this; w->m_top; w = w->m_top)
    if (!w->m_active) return false;
  return true;
}

// A panel that is closed, or has owner 0, is skipped. An open panel closes when its owner no
// longer exists or is not shown. The panel's own DeActivateWindow takes the help-panel branch, so
// it does not call back here.
void CScreenWindow::CloseHelpOfClosedWindows() {
  CScreenWindow* root = Root();
  for (int id : kHelpPanels) {
    CScreenWindow* help = root->GetWindowByID(id);
    if (!help || !help->m_active || help->m_helpOwner == 0) continue;
    const CScreenWindow* owner = root->GetWindowByID(help->m_helpOwner);
    if (!owner || !owner->IsShown()) help->DeActivateWindow(id, OVER_SINGLE);
  }
}

// Searches depth first like ActivateWindow. A closed window opens with its group after the
// standard menus are disabled. An open one closes with its children, then has its position and
// items reset again.
int CScreenWindow::ToggleWindow(int id) {
  if (id != -1 && id != m_id) {
    if (m_children)
      for (CScreenWindow* c = m_children->GetHead(); c; c = static_cast<CScreenWindow*>(c->GetNext()))
        if (c->ToggleWindow(id) == 0) return 0;
    return 1;
  }
  if (!m_active) {
    CGuiHost::Get()->DisableStandardMenues();
    return ActivateWindow(m_id, OVER_GROUP);
  }
  DeActivateWindow(m_id, OVER_GROUP);
  ResetPos(0, 0, false);
  ResetItems();
  return 0;
}

// Windows that close alone get a group of one. Every other window gets its whole group in closing
// order: for 115, that is 110, 112, 113, 114, 115 and 116. The largest group, for 140 to 153 and
// 216, holds 15 ids and fits the 16 slots.
CScreenWindow::EscapeGroup CScreenWindow::EscapeGroupOf(int id) {
  EscapeGroup g;
  auto add = [&g](std::initializer_list<int> ids) {
    for (int w : ids) g.ids[g.count++] = w;
  };
  auto addRange = [&g](int lo, int hi) {
    for (int w = lo; w <= hi; ++w) g.ids[g.count++] = w;
  };
  if (id == 10 || In(id, {20, 21, 23, 25, 26, 28}) || InRange(id, 30, 59) || InRange(id, 130, 133) ||
      InRange(id, 190, 195) || id == 200 || InRange(id, 210, 213) ||
      In(id, {215, 217, 219, 220, 221, 223, 224, 235, 236, 239, 242, 243, 244}) || InRange(id, 227, 230)) {
    add({id});
  } else if (InRange(id, 80, 92)) {
    addRange(80, 92);
  } else if (InRange(id, 101, 103) || id == 214) {
    add({214, 101, 102, 103});
  } else if (id == 110 || InRange(id, 112, 116)) {
    add({110, 112});
    addRange(113, 116);
  } else if (InRange(id, 120, 129)) {
    addRange(120, 129);
  } else if (InRange(id, 140, 153) || id == 216) {
    add({216, 140, 141, 142, 147, 148, 149});
    addRange(150, 153);
    add({146, 143, 144, 145});
  } else if (InRange(id, 160, 163)) {
    addRange(160, 163);
  } else if (InRange(id, 170, 173)) {
    addRange(170, 173);
  } else if (InRange(id, 201, 204)) {
    addRange(201, 204);
  } else if (id == 218) {
    add({218, 239});
  }
  return g;
}

// Each id is closed through the root with OVER_SINGLE. The result is 0 even when some id of the
// group is not found.
int CScreenWindow::CloseOnEscAndRightMouse(int id) {
  const EscapeGroup g = EscapeGroupOf(id);
  if (g.count == 0) return 1;
  CScreenWindow* root = Root();
  for (int i = 0; i < g.count; ++i) root->DeActivateWindow(g.ids[i], OVER_SINGLE);
  return 0;
}

bool CScreenWindow::CloseIfSubMenue() {
  if (m_type != WINDOW_SUBMENU) return false;
  DeActivateWindow(m_id, OVER_SINGLE);
  return true;
}

bool CScreenWindow::CloseIfStandardPosMenue() {
  // A menu that has been moved away from its standard place stays open.
  if (m_type != WINDOW_MENU || m_posX != m_stdX || m_posY != m_stdY) return false;
  DeActivateWindow(m_id, OVER_SINGLE);
  return true;
}

// The picture size is asked once. Picture items take the picture even when its size is unknown,
// but only a known size resizes them and, when asked, the window.
void CScreenWindow::ReplacePictures(int picture, int englishPicture, bool windowTakesSize) {
  if (!m_items) return;
  CGuiHost* host = CGuiHost::Get();
  int w = 0, h = 0;
  const bool exists = host->GetPictureSize(picture, &w, &h);
  m_items->ForEach([&](CItem* item) {
    if (item->GetItemType() != 20) return;
    item->SetPictures(picture, englishPicture);
    if (!exists) return;
    item->SetSize(w, h);
    if (windowTakesSize) {
      m_sizeX = w;
      m_sizeY = h;
    }
  });
}

void CScreenWindow::SetReplaceBitmap(int picture, int englishPicture) {
  // Map pages 202 to 204 keep their window size; every other window takes the picture's size.
  ReplacePictures(picture, englishPicture, !InRange(m_id, 202, 204));
  int w = 0, h = 0;
  // Only help panel 215, with a picture of known size, lays out two more items. With a picture 300
  // wide, the second item becomes 260 wide and the third moves to x 260.
  if (m_id != 215 || !m_items || !CGuiHost::Get()->GetPictureSize(picture, &w, &h)) return;
  CItem* second = m_items->GetHead() ? static_cast<CItem*>(m_items->GetHead()->GetNext()) : nullptr;
  if (second) second->SetSize(w - 40, second->GetYSize());
  CItem* third = second ? static_cast<CItem*>(second->GetNext()) : nullptr;
  if (third) third->SetXPos(w - 40);
}

// Needs at least six items in the window; with fewer it returns before changing anything.
void CScreenWindow::SetDynamicHilfe(int width, int height, const char* title, const char* text) {
  CItem* parts[6] = {};
  CItem* item = m_items ? m_items->GetHead() : nullptr;
  for (CItem*& part : parts) {
    if (!item) return;
    part = item;
    item = static_cast<CItem*>(item->GetNext());
  }
  CItem* frame = parts[0];
  CItem* caption = parts[1];
  CItem* titleItem = parts[2];
  CItem* body = parts[3];
  CItem* bottom = parts[4];
  CItem* close = parts[5];
  // Width minus 71, rounded up to whole steps of 80. Width 200 gives (129 / 80 + 1) * 80 = 160,
  // and the window becomes 230 wide. Width 150 gives 80.
  const int W = ((width - 71) / 80 + 1) * 80;
  int windowHeight = 140;
  close->SetXPos(W + 35);
  close->SetSize(35, 19);
  bottom->SetXPos(0);
  bottom->SetSize(W + 35, bottom->GetYSize());
  caption->SetXPos(2);
  caption->SetYPos(23);
  caption->SetSize(20, 17);
  titleItem->SetXPos(13);
  titleItem->SetYPos(24);
  titleItem->SetSize(W + 42, 16);
  body->SetXPos(13);
  body->SetYPos(47);
  body->SetSize(W + 42, 79);
  // Title and text are set only when both items are text items of type 26. Otherwise the window
  // keeps a height of 140.
  if (titleItem->GetClassCode() == ITEM_CLASS_TEXT && body->GetClassCode() == ITEM_CLASS_TEXT &&
      titleItem->GetItemType() == 26 && body->GetItemType() == 26) {
    auto* titleText = static_cast<CItemText*>(titleItem);
    auto* bodyText = static_cast<CItemText*>(body);
    bodyText->SetText(text);
    titleText->SetText(title);
    caption->SetSize(titleText->GetWidth(title) + 54, caption->GetYSize());
    // A height of -1 takes the measured height of the text. A body 79 high gives a window 140
    // high, the same as without text.
    const int bodyHeight = height == -1 ? bodyText->GetHeight(text) : height;
    body->SetSize(body->GetXSize(), bodyHeight);
    windowHeight = bodyHeight + 61;
  }
  m_sizeX = W + 70;
  m_sizeY = windowHeight;
  frame->SetSize(W + 70, windowHeight);
}

// Clamps the real, screen-level position and moves m_posX and m_posY by the same difference, since
// they may be relative to a parent. With a screen 800 wide, a window 200 wide at real x 700 moves
// to 600, so m_posX drops by 100.
void CScreenWindow::KeepOnScreen(int screenW, int screenH) {
  // A window the player drags stays whole on the screen, so that its title
  // and its close box can always be reached; one larger than the screen
  // keeps its top left corner on it.
  const int rx = GetRealPosX(), ry = GetRealPosY();
  const int x = std::max(0, std::min(rx, screenW - m_sizeX));
  const int y = std::max(0, std::min(ry, screenH - m_sizeY));
  m_posX += x - rx;
  m_posY += y - ry;
}

// The window always starts from its standard place. The climb stops at the child of the root. A
// null owner, a climb that reaches this window, or no overlap there leaves the window at that
// standard place.
void CScreenWindow::PlaceBeside(CScreenWindow* owner, int screenW, int screenH) {
  m_posX = m_stdX;
  m_posY = m_stdY;
  CScreenWindow* o = owner;
  while (o && o->m_top && o->m_top->m_top) o = o->m_top;
  if (!o || o == this) return;
  const int ox = o->GetRealPosX(), oy = o->GetRealPosY();
  const int rx = GetRealPosX(), ry = GetRealPosY();
  if (rx >= ox + o->m_sizeX || ox >= rx + m_sizeX || ry >= oy + o->m_sizeY || oy >= ry + m_sizeY) return;
  // The room left, right, below and above the owner, and what this needs
  // of it.
  const int room[4] = {ox, screenW - ox - o->m_sizeX, screenH - oy - o->m_sizeY, oy};
  const int need[4] = {m_sizeX, m_sizeX, m_sizeY, m_sizeY};
  int side = -1;
  // Sides are tried in the order left, right, below, above, and the first one with enough room
  // wins.
  for (int s = 0; s < 4 && side < 0; ++s)
    if (room[s] >= need[s]) side = s;
  // When no side has enough room, the side with the largest room minus need is taken, even if that
  // value is negative; the final KeepOnScreen pulls the window back onto the screen.
  if (side < 0) {
    side = 0;
    for (int s = 1; s < 4; ++s)
      if (room[s] - need[s] > room[side] - need[side]) side = s;
  }
  int x = rx, y = ry;
  if (side == 0) x = ox - m_sizeX;
  if (side == 1) x = ox + o->m_sizeX;
  if (side == 2) y = oy + o->m_sizeY;
  if (side == 3) y = oy - m_sizeY;
  m_posX += x - rx;
  m_posY += y - ry;
  KeepOnScreen(screenW, screenH);
}

// Copies this window's stored position to its partner, as found by GetWindowByID. Windows outside
// the three pairs change nothing.
void CScreenWindow::MoveTooSecondCrossingStreetWindow() {
  static constexpr int kPairs[][2] = {{190, 191}, {194, 195}, {229, 230}};
  for (const auto& pair : kPairs) {
    const int other = pair[0] == m_id ? pair[1] : (pair[1] == m_id ? pair[0] : 0);
    if (!other) continue;
    if (CScreenWindow* w = GetWindowByID(other)) {
      w->m_posX = m_posX;
      w->m_posY = m_posY;
    }
  }
}

void CScreenWindow::WindowStatistikGruppe(int id) {
  // Indexed by page id minus 147, so page 149 selects group 5. Ids outside 147 to 153 are ignored.
  static constexpr int kGroupOfPage[] = {0, 6, 5, 4, 2, 1, 3};
  if (id >= 147 && id <= 153) CGuiHost::Get()->ChangeStatistikGruppe(kGroupOfPage[id - 147]);
}

// The guard holds only while window 126 is open, a fleet trade has been entered, and no
// confirmation is pending. Once the question is pending, the same action passes through, and
// actions 35 and 46 then clear the pending state.
bool CScreenWindow::FleetGuardHolds(const CAction& action) {
  CGuiHost* host = CGuiHost::Get();
  if (!host->IsWindowOpen(126) || !host->IsFleetTradeEntered() || host->IsConfirmationPending()) return false;
  host->SaveConfirmationAction(action);
  host->SetConfirmationPending();
  host->SetAchtungWindowJaNein(kFleetQuestion, kRunSavedActionKind);
  return true;
}

// Actions run in list order, and each must match the hit or be INOUT_ALWAYS. The result is always
// 0, also for a null list.
int CScreenWindow::ActionAuswertung(CActionList* list, EInOutType hit, int mouseX, int mouseY, EPosition* zone) {
  if (!list) return 0;
  CGuiHost* host = CGuiHost::Get();
  CScreenWindow* root = Root();
  const bool inside = hit == INOUT_INSIDE;
  // Windows an earlier action of this event opened: a later plain opening of
  // the same window only brings it to the front, so it does not put back
  // the group's first page over the page that earlier action chose (the
  // services menu opens the measures group on its car-sharing page).
  std::vector<int> openedNow;
  auto open = [root, &openedNow](int id) {
    root->ActivateWindow(id, OVER_GROUP);
    openedNow.push_back(id);
  };
  auto close = [root](std::initializer_list<int> ids) {
    for (int id : ids) root->DeActivateWindow(id, OVER_SINGLE);
  };
  list->ForEach([&](CAction* a) {
    if (a->m_inout != INOUT_ALWAYS && a->m_inout != hit) return;
    const int p1 = a->m_p1;
    const int p2 = a->m_p2;
    switch (a->m_kind) {
      // A sub-menu closes itself first. p2 of -1 searches below this window, any other p2 searches
      // from the root. Kind 49 also gives the opened help panel picture p2 and makes this window
      // its owner, so the panel closes with it.
      case 2:
      case 49:
        if (!inside) break;
        CloseIfSubMenue();
        if (CScreenWindow* w = root->GetWindowByID(p1);
            w && std::find(openedNow.begin(), openedNow.end(), p1) != openedNow.end())
          w->ActivateWindow(p1, OVER_FRONT);
        else
          (p2 == -1 ? this : root)->ActivateWindow(p1, OVER_GROUP);
        if (a->m_kind == 49)
          if (CScreenWindow* w = root->GetWindowByID(p1)) {
            w->SetReplaceBitmap(p2, -1);
            w->SetHelpOwner(m_id);
          }
        break;
      case 4: {
        if (!inside) break;
        // Closes this window, opens the line window 227 and selects line p1 there, with 129 as the
        // window to reopen afterwards.
        host->SetLineReopenWindow(129);
        DeActivateWindow(m_id, OVER_SINGLE);
        open(227);
        CWorldObj* line = host->GetLineByID(p1);
        host->SetSelectedLine(line, line ? p1 : kNoLine);
        root->SetVarWorldObject(227, -2, -2, line, "OpnvLine");
        break;
      }
      case 5:
        if (!inside) break;
        host->SetToolNr(p1, p2, a->m_p3);
        host->DisableStandardMenues();
        break;
      case 6:
        if (inside) close({p1});
        break;
      // Runs for any hit. The window is moved by p1 and p2, kept whole on the screen and brought
      // to the front; its text panel, its street or crossing partner and any open group pages
      // follow.
      case 7:
        m_posX += p1;
        m_posY += p2;
        KeepOnScreen(host->GetScreenWidth(), host->GetScreenHeight());
        host->BringToFront(this);
        if (m_id == 218 && host->IsWindowOpen(239))
          if (CScreenWindow* w = GetWindowByID(239)) host->BringToFront(w);
        MoveTooSecondCrossingStreetWindow();
        if (IsGroupRoot(m_id)) GroupToFront();
        break;
      // Runs for any hit and closes window p1 found below this window.
      case 10:
        DeActivateWindow(p1, OVER_SINGLE);
        break;
      case 15:
        if (!inside) break;
        // Closes window p1 only when the mouse is outside it.
        if (CScreenWindow* w = m_children ? m_children->GetWindowByID(p1) : nullptr)
          if (w->OverWindow(w->GetRealPosX(), w->GetRealPosY(), mouseX, mouseY, zone, OVER_SINGLE) == INOUT_OUTSIDE)
            w->DeActivateWindow(p1, OVER_SINGLE);
        break;
      case 26:
        // Runs for any hit and sets item 0's state to p1.
        if (CItem* item = m_items ? m_items->GetItemByID(0) : nullptr) item->SetState(p1);
        break;
      case 33:
        // The balloon text comes from p3 and is shown 10 pixels left of p1.
        if (inside) host->SetBalloonHelp(CBalloonHelp::GetText(a->m_p3), p1 - 10, p2, a->m_reserved);
        break;
      case 34:
        // Runs for any hit and toggles through the root.
        root->ToggleWindow(p1);
        break;
      case 35:
        // Opens the fleet group on page p1, unless the fleet guard defers the action for a
        // confirmation.
        if (!inside || FleetGuardHolds(*a)) break;
        open(120);
        close({122, 123, 124, 125, 126, 127, 128, 129});
        open(p1);
        host->ClearPendingConfirmation();
        break;
      case 36:
        if (!inside) break;
        // Opening p1 already sets its layer; the loop sets it again even when p1 was only brought
        // to the front.
        open(201);
        close({202, 204, 203});
        open(p1);
        for (const MapPage& page : kMapPages)
          if (page.id == p1) host->ChangeThematicMapFilter(page.layer);
        break;
      case 37:
        if (!inside) break;
        // Chooses tool 20 with no line selected and closes this window and the fleet windows, with
        // 129 as the window to reopen afterwards.
        host->SetLineReopenWindow(129);
        host->SetToolNr(20, -1, -1);
        host->SetSelectedLine(nullptr, 0);
        DeActivateWindow(m_id, OVER_SINGLE);
        close({120, 122, 126});
        break;
      case 40:
        if (!inside) break;
        open(80);
        close({90, 86, 81, 87, 89, 84, 92});
        // The page or its companion, by what stands now.
        host->UpdateMeasurePageHints();
        open(p1);
        break;
      // Every page, 116 included, closes before p1 opens.
      case 41:
        if (!inside) break;
        root->ActivateWindow(110, OVER_FRONT);
        close({116, 115, 114, 112, 113});
        open(p1);
        break;
      case 42:
        if (!inside) break;
        open(214);
        close({102, 101, 103});
        open(p1);
        break;
      case 43:
        if (!inside) break;
        open(170);
        close({173, 171, 172});
        open(p1);
        break;
      case 44:
        if (!inside) break;
        open(140);
        switch (p1) {
          case 141:
            // Closing 142 as a group also closes its open statistics pages.
            root->DeActivateWindow(142, OVER_GROUP);
            close({146, 143, 144, 145});
            open(141);
            break;
          case 142:
            close({141, 146, 143, 144, 145});
            open(142);
            // The general statistics opens on its first page, which selects group 0.
            open(147);
            WindowStatistikGruppe(147);
            break;
          case 143:
          case 145:
            root->DeActivateWindow(142, OVER_GROUP);
            close({141, 146, 143, 145, 144});
            // In game mode 0, button 143 opens 144 and button 145 opens 145; in any other mode,
            // both open 143.
            open(host->GetGameMode() == 0 ? (p1 == 143 ? 144 : 145) : 143);
            break;
          case 146:
            root->DeActivateWindow(142, OVER_GROUP);
            close({141, 143, 145, 144});
            open(146);
            break;
          default:
            break;
        }
        break;
      case 46:
        // Closes p1 together with its children; closing 120 goes through the fleet guard first.
        if (!inside || (p1 == 120 && FleetGuardHolds(*a))) break;
        root->DeActivateWindow(p1, OVER_GROUP);
        host->ClearPendingConfirmation();
        break;
      case 47:
        // Passing OVER_FRONT closes window p1 but leaves its children open.
        if (inside) root->DeActivateWindow(p1, OVER_FRONT);
        break;
      case 54:
        if (inside) ReplacePictures(p1, p2, false);
        break;
      case 56:
        if (!inside) break;
        open(142);
        close({147, 148, 152, 151, 150, 149, 153});
        open(p1);
        WindowStatistikGruppe(p1);
        break;
      case 64: {
        if (!inside) break;
        // Only five advisers have pictures.
        const int adviser = p1 < 1 ? 1 : (p1 > 5 ? 5 : p1);
        host->SetAdviser(adviser);
        ReplacePictures(kAdviserPictures[adviser - 1], kAdviserPicturesEnglish[adviser - 1], false);
        // A button outside the adviser window (the bar's) picks the page the
        // adviser window shows: its portrait follows, or the window would
        // show one adviser above another's text.
        if (CScreenWindow* advisers = root && m_id != kAdviserWindow ? root->GetWindowByID(kAdviserWindow) : nullptr)
          advisers->ReplacePictures(kAdviserPictures[adviser - 1], kAdviserPicturesEnglish[adviser - 1], false);
        break;
      }
      case 70:
        if (!inside) break;
        open(160);
        close({162, 161, 163});
        // The page opens with its name field shut: the field takes keys,
        // and shows its cursor, only once it is pressed.
        host->DeaktivateEingabe();
        // The save list is rebuilt after the reset of the name entry and before page p1 opens.
        host->MakeLoadSaveGamesFromDirectory(true);
        open(p1);
        break;
      case 118:
        // Drops the pending confirmation, so the next guarded action asks again.
        if (inside) host->ClearPendingConfirmation();
        break;
      case 131: {
        if (!inside) break;
        CloseIfSubMenue();
        int lights = 0;
        // When the light count cannot be read, nothing happens beyond the sub-menu closing.
        if (!host->GetSelectedCrossingLights(&lights)) break;
        // A crossing with at most one light gets the warning; otherwise crossing window 229 gives
        // way to 230.
        if (lights <= 1) {
          host->SetAchtungWindow(kNoTrafficLightWarning);
        } else {
          close({229});
          open(230);
        }
        break;
      }
      default:
        break;
    }
  });
  return 0;
}
