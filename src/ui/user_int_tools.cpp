// The player's tools: the table of cursors and names, choosing a tool with
// its side effects, and the way back to the selection tool.
#include <cstring>

#include "framework/qno_log.h"
#include "framework/zor_pointer_list.h"
#include "gui/screen_window.h"
#include "measures/building_object.h"
#include "measures/opnv.h"
#include "measures/opnv_line.h"
#include "ui/ui_host.h"
#include "ui/user_int.h"

// Indexed as [tool][entry] and zero-filled until DefineTool fills it. Entry 0 of tool 1 supplies
// the standard tool's cursor and name.
CUserInt::ToolEntry CUserInt::Tools[CUserInt::kToolCount][CUserInt::kToolEntries] = {};

namespace {

constexpr int kWindowBuildingChoice = 228;
constexpr int kWindowLineEditor = 227;
constexpr int kWarningAdviceCentreExists = 30;
constexpr int kWarningCarsharingCentreExists = 31;
constexpr int kWarningNoCarsharingCentre = 33;

// Object kind placed by tools 5 to 8 for a subtool, and whether the
// catalogue is asked for any kind (-1) instead of the variant.
struct ToolObject {
  int tool;
  int subtool;
  int type;
  bool anyKind;
};
// Scanned in order by FindToolObject. For example, tool 7 with subtool 1 places type 34 and asks
// the catalogue for any kind rather than the chosen variant.
constexpr ToolObject kToolObjects[] = {
    {5, 1, 23, false},  {5, 2, 25, false},  {5, 3, 27, false},  {5, 4, 28, false},  {6, 1, 12, false},
    {6, 2, 13, false},  {6, 3, 14, false},  {6, 5, 15, false},  {6, 6, 16, false},  {7, 1, 34, true},
    {7, 2, 35, false},  {7, 3, 36, true},   {7, 4, 37, false},  {7, 5, 31, false},  {7, 6, 29, false},
    {7, 7, 33, false},  {7, 8, 38, true},   {7, 9, 39, false},  {7, 10, 40, false}, {7, 11, 42, false},
    {7, 12, 43, false}, {7, 13, 44, false}, {8, 1, 18, false},  {8, 2, 19, false},  {8, 3, 20, false},
};

// Returns the first matching row, or nullptr for a pair without a row (such as tool 6 with subtool
// 4). In that case the caller stores object type 0.
const ToolObject* FindToolObject(int tool, int subtool) {
  for (const ToolObject& o : kToolObjects)
    if (o.tool == tool && o.subtool == subtool) return &o;
  return nullptr;
}

// The slot of tool 6's remembered subtool for a variant; -1 for variants
// that remember nothing.
int BuildingSlot(int variant) {
  // Maps a variant to one of the six remembered-subtool slots 0 to 5. For example, variant 8 maps
  // to slot 1, while variants 0, 4 and 7 give -1.
  switch (variant) {
    case 2: return 0;
    case 8: return 1;
    case 3: return 2;
    case 1: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return -1;
  }
}

// Copies at most 59 characters and always ends the copy with a terminator. Because strnlen stops
// at that bound, a longer name is cut rather than overrunning the 60-byte field.
void CopyName(char (&to)[60], const char* from) {
  const size_t n = strnlen(from, sizeof to - 1);
  std::memcpy(to, from, n);
  to[n] = 0;
}

}  // namespace

// Returns 0 when the entry is written. A tool or entry index out of range is logged and returns 1,
// and a null name is stored as an empty one.
int CUserInt::DefineTool(int tool, int subtool, int cursor, const char* name) {
  if (tool < 0 || tool >= kToolCount) {
    QNO_LOG("Ileagal Tool Nr %d", tool);
    return 1;
  }
  if (subtool < 0 || subtool >= kToolEntries) {
    QNO_LOG("Ileagal Tool Nr %d entry %d", tool, subtool);
    return 1;
  }
  ToolEntry& e = Tools[tool][subtool];
  e.cursor = static_cast<unsigned int>(cursor);
  CopyName(e.name, name ? name : "");
  return 0;
}

// After this call every cursor is 0, so GetToolResID returns 0 until the tools are defined again.
void CUserInt::ClearTools() { std::memset(Tools, 0, sizeof Tools); }

// Tools 6 and 8 pick their entry by variant, and every other tool picks it by subtool. An index
// out of range falls back to entry 0: tool 6 with variant 5 gives entry 5, and tool 2 with subtool
// -1 gives 0.
int CUserInt::GetSecoundToolIndex(int tool, int subtool, int variant) {
  const int index = tool == 6 || tool == 8 ? variant : subtool;
  return index < 0 || index >= kToolEntries ? 0 : index;
}

// A tool number outside the table, such as the -1 of no tool, yields cursor 0.
unsigned int CUserInt::GetToolResID() const {
  const int tool = selObj.tool;
  if (tool < 0 || tool >= kToolCount) return 0;
  return Tools[tool][GetSecoundToolIndex(tool, selObj.subtool, selObj.variant)].cursor;
}

// SetCursorID is called only when the tool's cursor differs from the one last shown.
int CUserInt::RestoreCursorFromTool() {
  const unsigned int cursor = GetToolResID();
  if (cursor != selObj.cursorId) {
    SetCursorID(static_cast<int>(cursor), 0);
    selObj.cursorId = cursor;
  }
  return 0;
}

void CUserInt::ShowCursorOfTool(unsigned int cursor) {
  SetCursorID(static_cast<int>(cursor), 0);
  selObj.cursorId = cursor;
  // A cursor a window's pointer covered belongs to the tool before: the
  // new tool's shows when the mouse leaves the window. A tool without a
  // cursor of its own keeps the one it found.
  if (cursor != 0) ResetCursor();
}

// The result is inverted: 0 means the current tool matches, and 1 means it does not. A -1 argument
// matches anything, so IsToolSet(7, -1, -1) gives 0 for tool 7 with any subtool.
int CUserInt::IsToolSet(int tool, int subtool, int variant) const {
  if (tool != -1 && tool != selObj.tool) return 1;
  if (subtool != -1 && subtool != selObj.subtool) return 1;
  if (variant != -1 && variant != selObj.variant) return 1;
  return 0;
}

void CUserInt::ClearToolSelection() {
  if (selObj.markedBuildings) selObj.markedBuildings->Destroy();
  ResetSelStreet();
  selObj.stopWord[0] = selObj.stopWord[1] = -1;
  selObj.removeAllTest = 0;
}

// The edited line pointer is dropped here, but the line itself is neither removed nor released.
int CUserInt::SetToolStandard() {
  ClearToolSelection();
  const ToolEntry& standard = Tools[1][0];
  ShowCursorOfTool(standard.cursor);
  selObj.width = selObj.depth = 0;
  selObj.startX = selObj.startY = selObj.endX = selObj.endY = -1;
  selObj.editedLine = nullptr;
  selObj.tool = 1;
  selObj.subtool = -1;
  selObj.variant = -1;
  selObj.streetDrag = 0;
  CopyName(selObj.toolName, standard.name);
  return 0;
}

// Accepts tools 1 to 23 and treats a negative subtool as 0. The selection is cleared and the new
// cursor shown before any check that can end the switch.
int CUserInt::SetToolNr(int tool, int subtool, int variant) {
  if (tool < 1 || tool > 23) {
    QNO_LOG("Ungueltige ToolNr %d", tool);
    return 1;
  }
  if (subtool < 0) subtool = 0;
  ClearToolSelection();
  const ToolEntry& entry = Tools[tool][GetSecoundToolIndex(tool, subtool, variant)];
  ShowCursorOfTool(entry.cursor);
  // Variant 0 stops the switch here and returns 1. At that point the cursor has changed and the
  // selection is cleared, but the tool, subtool and variant fields still hold the previous tool.
  if (variant == 0) return 1;

  // When one of these warnings applies, the warning window opens and 0 is returned, while the
  // previous tool stays selected.
  if (tool == 7) {
    int warning = 0;
    if (subtool == 9 && HasAdviceCentre())
      warning = kWarningAdviceCentreExists;
    else if (subtool == 1 && HasCarsharingCentre())
      warning = kWarningCarsharingCentreExists;
    else if (subtool == 2 && !HasCarsharingCentre())
      warning = kWarningNoCarsharingCentre;
    if (warning) {
      SetAchtungWindow(warning);
      return 0;
    }
  }

  // Captured before selObj.tool is overwritten, so the line-editor exit below can tell which tool
  // is being left.
  const int previous = selObj.tool;
  DeActivateWindow(kWindowBuildingChoice);
  selObj.width = selObj.depth = 0;
  selObj.startX = selObj.startY = selObj.endX = selObj.endY = -1;
  selObj.tool = tool;
  selObj.subtool = subtool;
  selObj.variant = variant;

  // Remembered choices: an area tool without a variant takes its last one;
  // the commercial zone's choice also becomes the residential zone's.
  auto remember = [](unsigned char& memory) {
    // A positive variant is stored in the memory, while a variant of 0 or -1 is replaced by the
    // remembered one.
    if (selObj.variant > 0)
      memory = static_cast<unsigned char>(selObj.variant);
    else
      selObj.variant = memory;
  };
  // Tool 11 fills slot 1 before slot 0. For example, with variant -1 and slot 1 holding 4, the
  // variant becomes 4 and slot 0 then stores 4 as well.
  if (tool == 12) remember(selObj.rememberedVariants[2]);
  if (tool == 11) remember(selObj.rememberedVariants[1]);
  if (tool == 10 || tool == 11) remember(selObj.rememberedVariants[0]);
  // The slot comes from the variant argument. A positive subtool is remembered, otherwise
  // selObj.subtool takes the remembered one; the local subtool stays 0 in that case.
  if (tool == 6) {
    const int slot = BuildingSlot(variant);
    if (slot >= 0) {
      ActivateWindow(kWindowBuildingChoice);
      if (subtool > 0)
        selObj.rememberedSubtools[slot] = static_cast<unsigned char>(subtool);
      else
        selObj.subtool = selObj.rememberedSubtools[slot];
    }
  }

  switch (tool) {
    case 1:
      DeActivateWindow(kWindowLineEditor);
      selObj.width = selObj.depth = 0;
      break;
    case 2:
      CheckSelStreet(0, 0);
      selObj.startX = -1;
      selObj.width = selObj.depth = 1;
      break;
    case 5:
    case 6:
    case 7:
    case 8: {
      // Uses selObj.subtool, which the step above may have restored.
      const ToolObject* object = FindToolObject(tool, selObj.subtool);
      selObj.objectType = object ? object->type : 0;
      int resource = 0, number = 0, sizeX = 0, sizeY = 0;
      const int index = object && object->anyKind ? -1 : selObj.variant;
      // Placing needs both a catalogue hit and a positive resource. Otherwise the standard tool is
      // set, and its 0 is returned.
      if (FindToolBuilding(selObj.objectType, index, resource, number, sizeX, sizeY) && resource > 0) {
        selObj.buildingResID = resource;
        selObj.buildingNumber = number;
        selObj.width = sizeX;
        selObj.depth = sizeY;
      } else {
        // A kind without a picture cannot be placed, nor the picture of
        // the tool before it.
        selObj.buildingResID = 0;
        selObj.buildingNumber = -1;
        return SetToolStandard();
      }
      // Subtools 3 and 4 leave the second stop word at -1.
      if (tool == 5) {
        selObj.stopWord[0] = 0;
        selObj.stopWord[1] = selObj.subtool == 3 || selObj.subtool == 4 ? -1 : 0;
      } else {
        ActivateWindow(kWindowBuildingChoice);
      }
      break;
    }
    // selObj.objectType is not set for this tool, so the lookup uses what the last object tool
    // left. If nothing is found, the size stays 1 by 1.
    case 14: {
      int resource = 0, number = 0, sizeX = 1, sizeY = 1;
      if (FindToolBuilding(selObj.objectType, -1, resource, number, sizeX, sizeY)) {
        selObj.width = sizeX;
        selObj.depth = sizeY;
      }
      ActivateWindow(kWindowBuildingChoice);
      break;
    }
    // These tools keep the zero size and -1 coordinates set above.
    case 16:
    case 17:
      break;
    case 23:
      DeActivateWindow(kWindowLineEditor);
      SetCursorID(static_cast<int>(entry.cursor), 0);
      selObj.startX = -1;
      selObj.width = selObj.depth = 1;
      selObj.stopWord[0] = 0;
      break;
    default:
      selObj.startX = -1;
      selObj.width = selObj.depth = 1;
      break;
  }

  // Leaving the line editor for another tool: back on the standard tool, a
  // line that never got a stop goes again.
  if (previous >= 16 && previous <= 21 && (tool < 16 || tool > 21)) {
    COpnvLine* line = selObj.editedLine;
    if (tool == 1 && line && !line->NoHst())
      if (COpnv* opnv = COpnv::Get()) opnv->RemoveLine(line, line->GetID());
    DeActivateWindow(kWindowLineEditor);
    // The remembered window reopens with its group once, then is cleared.
    if (selObj.reopenWindow != 0) {
      ActivateWithGroup(selObj.reopenWindow);
      selObj.reopenWindow = 0;
    }
    RefreshWindowLineChange();
    ForgetEditedLine();
  }

  // The early returns above skip this step, so they keep the previous street drag and tool name.
  selObj.streetDrag = 0;
  CopyName(selObj.toolName, entry.name);
  return 0;
}

// ---- what the tools reach elsewhere ----

bool CUserInt::HasAdviceCentre() { return CUiHost::Get()->HasAdviceCentre(); }
// Both queries are answered by the CUiHost singleton.
bool CUserInt::HasCarsharingCentre() { return CUiHost::Get()->HasCarsharingCentre(); }

