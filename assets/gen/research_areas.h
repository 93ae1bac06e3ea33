#pragma once
// The five research areas of the city administration's research page, top
// to bottom: the heading the page gives each area, where it stands and the
// help page its help button opens. The help page is titled "Research:
// <area>" and the messages of a finished stage begin "<area> research", so
// that the player finds there the area the page names.

#include "gen/words.h"

namespace zorgen {

struct ResearchArea {
  int top;  // the area's first stage row on the page
  Words name;
  int help;  // its help page
};

constexpr int kResearchAreaCount = 5;

constexpr ResearchArea kResearchAreas[kResearchAreaCount] = {
    {44, {"Abgasreinigung", "Emission control"}, 42},
    {115, {"Verbrauchssenkung", "Fuel reduction"}, 43},
    {186, {"Elektroantrieb", "Electric drive"}, 45},
    {257, {"Wasserstoffantrieb", "Hydrogen drive"}, 44},
    {328, {"Telearbeit", "Teleworking"}, 46},
};

}  // namespace zorgen
