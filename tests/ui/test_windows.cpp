// The render list, opening and closing through the controller, warnings and
// the yes/no question.
#include "measures/opnv_line.h"
#include "ui/view_filter.h"
#include "ui_fixture.h"

using uitest::Controller;

// Order() lists the render list front first. Window 6 is inserted directly and each activation
// goes before it, so the three activations read back reversed: 20, 120, 7, then 6.
TEST_F(Controller, OpenedWindowsGoToTheFrontExceptTheMainScreenOnceListed) {
  // IsWindowOpen answers 0 for a window in the render list and 1 for one that is not, so 1 here
  // means closed.
  EXPECT_EQ(ui->IsWindowOpen(1), 1) << "an empty render list holds nothing";
  EXPECT_EQ(ui->InsertIntoRenderList(Window(6), 6), 0);
  for (int id : {7, 120, 20}) ASSERT_EQ(ui->ActivateWindow(id), 0);
  EXPECT_EQ(Order(), (std::vector<int>{20, 120, 7, 6}));
  // Re-activating window 6 leaves it last, while re-activating 120 below moves it ahead of 20.
  ui->ActivateWindow(6);
  EXPECT_EQ(Order(), (std::vector<int>{20, 120, 7, 6})) << "a main-screen window keeps its place";
  ui->ActivateWindow(120);
  EXPECT_EQ(Order(), (std::vector<int>{120, 20, 7, 6}));
  // A second insert of a listed window is refused with 1 and adds no entry, as the size check of 4
  // confirms.
  EXPECT_EQ(ui->InsertIntoRenderList(Window(6), 6), 1);
  EXPECT_EQ(ui->InsertIntoRenderList(nullptr, 999), 1) << "an id the tree does not hold";
  EXPECT_EQ(Order().size(), 4u);
  EXPECT_EQ(ui->IsWindowOpen(120), 0);
  EXPECT_EQ(ui->IsWindowOpen(220), 1);
}

// Removing window 220, which was never opened, still returns 0, and closing 120 drops only its
// entry and keeps 20 before 6.
TEST_F(Controller, ClosingTakesOneEntryAndToleratesWindowsThatAreNotOpen) {
  for (int id : {6, 120, 20}) ui->ActivateWindow(id);
  EXPECT_EQ(ui->RemoveFromRenderList(nullptr, 220), 0);
  EXPECT_EQ(ui->DeActivateWindow(120), 0);
  EXPECT_EQ(Order(), (std::vector<int>{20, 6}));
  // The id -5 matches nothing, so the entry is found through the window pointer alone.
  EXPECT_EQ(ui->RemoveFromRenderList(Window(6), -5), 0) << "found by the window itself";
  EXPECT_EQ(Order(), (std::vector<int>{20}));
  EXPECT_EQ(ui->BringToFront(Window(120)), 1) << "a closed window is not brought back";
  // An id the window tree does not hold cannot be activated and returns 1.
  EXPECT_EQ(ui->ActivateWindow(4711), 1);
}

// DisableSubMenues closes 25 and 26 and keeps 20. DisableStandardMenues then closes both 20 and
// the reopened 25.
TEST_F(Controller, MenusCloseButOtherWindowsStay) {
  for (int id : {6, 120, 20, 25, 26}) ui->ActivateWindow(id);
  ui->DisableSubMenues();
  EXPECT_EQ(Order(), (std::vector<int>{20, 120, 6}));
  ui->ActivateWindow(25);
  ui->DisableStandardMenues();
  EXPECT_EQ(Order(), (std::vector<int>{120, 6}));
  ui->ActivateWindow(20);
  // Shifting window 20 by (+30, -10) from its place is enough for DisableStandardMenues to leave
  // it open.
  Window(20)->SetPosX(Window(20)->GetPosX() + 30);
  Window(20)->SetPosY(Window(20)->GetPosY() - 10);
  ui->DisableStandardMenues();
  EXPECT_EQ(ui->IsWindowOpen(20), 0) << "a menu the player moved stays open";
}

// With fourteen open sub-menus, the standard-menu walk closes twelve and leaves two. The sub-menu
// walk then closes the remaining two.
TEST_F(Controller, TheMenuWalkEndsAfterElevenRestarts) {
  // The sixth argument, 1, is the parent window id, as in the windows hung below 170 and 60
  // further down.
  for (int id = 300; id < 314; ++id) builder.AddWindow(id, 0, 0, 10, 10, 1, WINDOW_SUBMENU, POSITION_FIXED, 0);
  for (int id = 300; id < 314; ++id) ui->ActivateWindow(id);
  ui->DisableStandardMenues();
  EXPECT_EQ(Order().size(), 2u);
  ui->DisableSubMenues();
  EXPECT_TRUE(Order().empty()) << "the sub-menu walk goes on until none is left";
}

// The clock is set first so the time of the warning, 5000, can be read back through
// GetAchtungTime.
TEST_F(Controller, WarningsShowTheirTextInTheCurrentLanguage) {
  zortest::Clock().Set(5000);
  // Opening warning 68 shows its text through the host, opens window 220 and marks the warning as
  // shown.
  ui->SetAchtungWindow(68);
  EXPECT_EQ(host.warning, "Spielstand nicht vorhanden!");
  EXPECT_EQ(ui->IsWindowOpen(220), 0);
  EXPECT_EQ(CUserInt::selObj.warningShown, 1);
  EXPECT_EQ(ui->GetAchtungTime(), 5000u);
  // Language 1 selects the second text of each warning, and language 0 below selects the first
  // again.
  language.language = 1;
  ui->SetAchtungWindow(83);
  EXPECT_EQ(host.warning, "Do you really want to delete this line?");
  ui->SetAchtungWindow(17);
  EXPECT_EQ(host.warning.find("Banh"), std::string::npos);
  ui->SetAchtungWindow(84);
  EXPECT_EQ(host.warning, "The game could not be saved!");
  ui->SetAchtungWindow(85);
  EXPECT_EQ(host.warning, "A new street must begin or end on the street network!");
  ui->SetAchtungWindow(89);
  EXPECT_EQ(host.warning, "The building needs free land!");
  language.language = 0;
  ui->SetAchtungWindow(89);
  EXPECT_EQ(host.warning, "Das Geb\xE4ude braucht freies Land!");
  // kAchtungCount is one past the last warning number. That value and -1 are both out of range and
  // leave the text empty.
  ui->SetAchtungWindow(CUserInt::kAchtungCount);
  EXPECT_EQ(host.warning, "");
  ui->SetAchtungWindow(-1);
  EXPECT_EQ(host.warning, "");
}

// In game mode 3 the warning window stays closed and the warning is not marked shown. Back in mode
// 1 the same warning counts.
TEST_F(Controller, TheExhibitionKeepsTheWarningClosedAndItDoesNotCountAsShown) {
  gui.gameMode = 3;
  zortest::Clock().Set(700);
  ui->SetAchtungWindow(2);
  EXPECT_EQ(ui->IsWindowOpen(220), 1);
  EXPECT_EQ(CUserInt::selObj.warningShown, 0);
  gui.gameMode = 1;
  ui->SetAchtungWindow(2);
  EXPECT_EQ(CUserInt::selObj.warningShown, 1);
}

// With window 220 gone from the tree, the warning is neither marked shown nor timed, so
// GetAchtungTime stays 0.
TEST_F(Controller, AWarningWhoseWindowStaysClosedDoesNotCountAsShown) {
  RemoveWindow(220);
  ui->SetAchtungWindow(2);
  EXPECT_EQ(ui->IsWindowOpen(220), 1);
  EXPECT_EQ(CUserInt::selObj.warningShown, 0);
  EXPECT_EQ(ui->GetAchtungTime(), 0u);
}

namespace {
// Builds one answer action of the given kind, fired on a left-button release inside, and adds it
// to item itemNr of the window. The pointer is returned so its kind can be checked after the
// question rewrites it.
CAction* AddAnswer(CScreenWindow* window, int itemNr, EActionType kind) {
  auto* a = new CAction;
  a->Set(kind, WHEN_LEFT_UP, INOUT_INSIDE, 1, 2, 3, 4);
  EXPECT_EQ(window->AddAction(a, window->GetID(), -1, itemNr), 0);
  return a;
}
}  // namespace

TEST_F(Controller, TheQuestionAnswersThroughItsFirstItem) {
  // Both out-parameters start as non-null values so the check below shows the call set them to
  // nullptr.
  CAction* action = reinterpret_cast<CAction*>(1);
  CItem* item = reinterpret_cast<CItem*>(1);
  EXPECT_EQ(ui->GetAchtungWindowJaNeinItemAction(action, item, true), nullptr);
  EXPECT_EQ(action, nullptr);
  EXPECT_EQ(item, nullptr) << "no item in the window";

  // Two items are added to window 247, and their order gives them numbers 0 and 1.
  builder.AddItem(247, -1, 0, 0, 50, 20, 1);  // item 0
  builder.AddItem(247, -1, 60, 0, 50, 20, 1);  // item 1
  CScreenWindow* w = Window(247);
  // A yes-kind action is also put on item 1, which must never be taken. Item 0 gets, in order, a
  // close (6), a hover (11) and a yes (81).
  CAction* otherYes = AddAnswer(w, 1, 81);
  CAction* close = AddAnswer(w, 0, 6);
  CAction* hover = AddAnswer(w, 0, 11);
  CAction* yes = AddAnswer(w, 0, 81);
  // With true, the call returns item 0's kind-81 action and sets both out-parameters. With false,
  // it returns item 0's kind-6 action.
  EXPECT_EQ(ui->GetAchtungWindowJaNeinItemAction(action, item, true), yes);
  EXPECT_EQ(action, yes);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetNr(), 0);
  EXPECT_EQ(ui->GetAchtungWindowJaNeinItemAction(action, item, false), close);
  // Question 70 with follow-up 145 rewrites only item 0's yes action. The close action, the hover
  // action and item 1's yes action keep their kinds.
  ui->SetAchtungWindowJaNein(70, 145);
  EXPECT_EQ(yes->m_kind, 145) << "yes runs the question's follow-up";
  EXPECT_EQ(close->m_kind, 6);
  EXPECT_EQ(hover->m_kind, 11);
  EXPECT_EQ(otherYes->m_kind, 81) << "only item 0 answers";
  ui->SetAchtungWindowJaNein(79);
  EXPECT_EQ(yes->m_kind, 145) << "no kind given: the answer stays";
  RemoveWindow(247);
  EXPECT_EQ(ui->GetAchtungWindowJaNeinItemAction(action, item, true), nullptr);
  EXPECT_EQ(item, nullptr) << "no question window";
}

// Question 79 counts as pending only for its own number and only while window 247 is in the render
// list. It also sets the number gui reports.
TEST_F(Controller, TheQuestionIsPendingOnlyWhileItsWindowIsOpen) {
  ui->SetAchtungWindowJaNein(79);
  EXPECT_EQ(host.question, "Wollen Sie das Spiel wirklich verlassen?");
  EXPECT_TRUE(ui->IsAchtungWindowJaNein(79));
  EXPECT_FALSE(ui->IsAchtungWindowJaNein(80));
  EXPECT_EQ(gui.GetYesNoWarningNumber(), 79);
  ui->DeActivateWindow(247);
  EXPECT_FALSE(ui->IsAchtungWindowJaNein(79));
  RemoveWindow(247);
  // Without window 247 no question is set, and yesNoWarning stays -1.
  ui->SetAchtungWindowJaNein(80);
  EXPECT_EQ(CUserInt::selObj.yesNoWarning, -1) << "no window, no question";
}

// Going from 800x600 to 1024x768 shifts windows by 1024-800 = 224 and 768-600 = 168 from their
// standard places. The root item at (700, 500) moves the same way, to (924, 668).
TEST_F(Controller, ANewResolutionShiftsTheWindowsFromTheirHomePlaces) {
  CScreenWindow* w = Window(120);
  builder.AddItem(1, -1, 700, 500, 20, 20, 4, FILL_SOLID, 0xFFFFFF);
  CItem* rootItem = CUserInt::topWindow->GetItems()->GetHead();
  ASSERT_NE(rootItem, nullptr);
  const int homeX = w->GetStandardPosX(), homeY = w->GetStandardPosY();
  EXPECT_EQ(ui->SetAufloesung(1024, 768), 0);
  EXPECT_EQ(w->GetPosX(), homeX + 224);
  EXPECT_EQ(w->GetPosY(), homeY + 168);
  EXPECT_EQ(rootItem->GetXPos(), 924);
  EXPECT_EQ(rootItem->GetYPos(), 668);
  // Closed and opened again at the new size, the window stands where the
  // new size put it, not at its place on the old screen.
  ui->ActivateWindow(120);
  ui->DeActivateWindow(120);
  ui->ActivateWindow(120);
  EXPECT_EQ(w->GetPosX(), homeX + 224);
  EXPECT_EQ(w->GetPosY(), homeY + 168);
  ui->DeActivateWindow(120);
  // Returning to 800x600 puts the window back at its standard place rather than subtracting from
  // the shifted one.
  ui->SetAufloesung(800, 600);
  EXPECT_EQ(w->GetPosX(), homeX) << "moves are from home, not cumulative";
  ui->ActivateWindow(120);
  ui->DeActivateWindow(120);
  EXPECT_EQ(w->GetPosX(), homeX);
  ui->SetAufloesung(640, 480);
  // At 640x480 the small map stands 514 from the right edge and 132 from the bottom.
  EXPECT_EQ(ui->GetSmallMap()->GetWindowPosX(), 640 - 514);
  EXPECT_EQ(ui->GetSmallMap()->GetWindowPosY(), 480 - 132);
}

// BoundingBox leaves a closed window alone and returns 1. For an open one, arguments 10, 10, 400,
// 300 put the 100x80 window's centre at (390, 290).
TEST_F(Controller, BoundingBoxKeepsAnOpenWindowNearThePointAndOnTheScreen) {
  CScreenWindow* w = Window(120);  // 100 x 80
  EXPECT_EQ(ui->BoundingBox(120, 10, 10, 400, 300), 1) << "a closed window stays";
  ui->ActivateWindow(120);
  EXPECT_EQ(ui->BoundingBox(120, 10, 10, 400, 300), 0);
  EXPECT_EQ(w->GetPosX() + 50, 390);
  EXPECT_EQ(w->GetPosY() + 40, 290);
  // Near the bottom-right corner the window is clamped to 800-100-1 = 699 and 600-80-1 = 519. Near
  // the origin it stops at (0, 0).
  ui->BoundingBox(120, 0, 0, 790, 595);
  EXPECT_EQ(w->GetPosX(), 800 - 100 - 1);
  EXPECT_EQ(w->GetPosY(), 600 - 80 - 1);
  ui->BoundingBox(120, 0, 0, 5, 5);
  EXPECT_EQ(w->GetPosX(), 0);
  EXPECT_EQ(w->GetPosY(), 0);
}

// An object that goes leaves no page of the selection showing it: the
// building's, the park-and-ride site's and the car park's let the house go
// and close, the line window lets the line go, and neither stays selected
// or edited.
TEST_F(Controller, AnObjectThatGoesClosesTheWindowsThatShowIt) {
  // Windows 221, 224 and 170 to 173 show the house, and 227 shows the line. All are opened before
  // anything is forgotten.
  CWorldObj house;
  COpnvLine line(NET_BUS);
  const int shown[] = {221, 224, 170, 171, 172, 173, 227};
  for (int id : shown) {
    builder.AddWindow(id, 0, 0, 10, 10, 1, WINDOW_NORMAL, POSITION_FIXED, 0);
    CWorldObj* object = id == 227 ? static_cast<CWorldObj*>(&line) : &house;
    CUserInt::topWindow->SetVarWorldObject(id, -2, -2, object, nullptr);
    ui->ActivateWindow(id);
  }
  CUserInt::selObj.selectedObject = &house;
  CUserInt::selObj.selectedLine = CUserInt::selObj.editedLine = &line;
  // Forgetting the house clears and closes only the windows that show it and leaves the line's
  // window and selection.
  ui->ForgetObject(&house);
  // The line stays shown and selected while only the house went.
  EXPECT_EQ(CUserInt::topWindow->GetVarWorldObject(227), &line);
  EXPECT_EQ(ui->IsWindowOpen(227), 0);
  EXPECT_EQ(CUserInt::selObj.selectedLine, &line);
  // Forgetting the line clears window 227, the selected object, the selected line and the edited
  // line.
  ui->ForgetObject(&line);
  EXPECT_EQ(CUserInt::selObj.selectedObject, nullptr);
  EXPECT_EQ(CUserInt::selObj.selectedLine, nullptr);
  EXPECT_EQ(CUserInt::selObj.editedLine, nullptr);
  for (int id : shown) {
    EXPECT_EQ(CUserInt::topWindow->GetVarWorldObject(id), nullptr) << id;
    EXPECT_EQ(ui->IsWindowOpen(id), 1) << id;
  }
}

TEST_F(Controller, ResetBeforeLoadForgetsTheSelectionAndTheTool) {
  CUserInt::selObj.tool = 9;
  CUserInt::selObj.selectedStreetId = 4;
  CUserInt::selObj.streetLoad[1][23] = 55;
  // The street's window, the car park's and a building's: the load frees
  // what each shows, closed or open.
  // The car park's pages hang below its window and the crossing's window
  // below a window that Escape does not close, as deep as the game's tree.
  const int shown[] = {229, 170, 221, 171, 172, 60};
  // Windows 171 and 172 get parent 170, and 229 gets parent 60, so the reset must reach child
  // windows.
  for (int id : {170, 221, 60}) builder.AddWindow(id, 0, 0, 10, 10, 1, WINDOW_NORMAL, POSITION_FIXED, 0);
  for (int id : {171, 172}) builder.AddWindow(id, 0, 0, 10, 10, 170, WINDOW_NORMAL, POSITION_FIXED, 0);
  builder.AddWindow(229, 0, 0, 10, 10, 60, WINDOW_NORMAL, POSITION_FIXED, 0);
  CWorldObj street;
  for (int id : shown) CUserInt::topWindow->SetVarWorldObject(id, -2, -2, &street, nullptr);
  ASSERT_EQ(CUserInt::topWindow->GetVarWorldObject(229), &street);
  for (int id : {2, 3, 4}) builder.AddWindow(id, 0, 0, 10, 10, 1, WINDOW_NORMAL, POSITION_FIXED, 0);
  // Window 171 is never opened, so clearing its object shows that the reset frees closed windows
  // too.
  for (int id : {120, 20, 6, 60, 229, 170, 172, 2, 3, 4}) ui->ActivateWindow(id);
  CViewFilter::Activate();
  // The reset turns off the view filter, sets the tool to 1, and sets the selected street and
  // every street-load entry to -1.
  EXPECT_EQ(ui->ResetBeforeLoad(nullptr), 0);
  EXPECT_FALSE(CViewFilter::IsActive());
  for (int id : shown) EXPECT_EQ(CUserInt::topWindow->GetVarWorldObject(id), nullptr) << id;
  // Every window that Escape closes is closed, however deep; the others
  // stay as they were.
  for (int id : {229, 170, 172, 20, 2, 3, 4}) EXPECT_EQ(ui->IsWindowOpen(id), 1) << id;
  // Windows 6 and 60, and 120 below, stay open. Window 229, under 60, is closed all the same.
  for (int id : {6, 60}) EXPECT_EQ(ui->IsWindowOpen(id), 0) << id;
  EXPECT_EQ(CUserInt::selObj.tool, 1);
  EXPECT_EQ(CUserInt::selObj.selectedStreetId, -1);
  EXPECT_EQ(CUserInt::selObj.streetLoad[1][23], -1);
  // The untouched entry [0][0] is also -1, so the whole street-load table is reset, not only the
  // entry that was set.
  EXPECT_EQ(CUserInt::selObj.streetLoad[0][0], -1);
  EXPECT_EQ(ui->IsWindowOpen(120), 1);
}
