#pragma once
// The rating gauges' names, as the indicator window labels their rows and in
// the window's order, and the three groups the window sets them in. The
// window draws them, and every message and help text that names a gauge or a
// group names it so, so that the player finds the row it means.

#include "gen/words.h"

namespace zorgen {

constexpr int kGaugeCount = 13;

constexpr Words kGaugeNames[kGaugeCount] = {
    {"Kilometer/Person", "Kilometres/person"},
    {"Zeit pro km", "Time per km"},
    {"Staus", "Traffic jams"},
    {"Kosten/Person", "Cost/person"},
    {"Energie pro km", "Energy per km"},
    {"Emissionen", "Emissions"},
    {"L\xC3\xA4rm", "Noise"},
    {"Energie/Person", "Energy/person"},
    {"Raumtrennung", "Subdivision"},
    {"Fl\xC3\xA4" "che/Person", "Area/person"},
    {"Erreichbarkeit", "Accessibility"},
    {"Komfort", "Comfort"},
    {"Sicherheit", "Safety"},
};

struct GaugeGroup {
  Words heading;
  int first, count;  // its gauges in kGaugeNames
};

// The two gauges beside the groups: the rating of the whole city and its
// growth.
constexpr Words kCityRating{"Stadtbewertung", "City rating"};
constexpr Words kGrowthGauge{"Wachstum", "Growth"};

// The lines under the growth gauge: what its figure reads at each size of
// town, in the figure's own numbers.
constexpr Words kGrowthCaption[] = {
    {"Unter 5.000 Einwohnern: 0,50,", "Below 5,000 inhabitants: 0.50,"},
    {"  die Stadt wird noch nicht bewertet", "  the city is not rated yet"},
    {"Von 5.000 bis 15.000: 1,00", "From 5,000 to 15,000: 1.00"},
    {"Ab 15.000: bei 0,50 soll die Stadt", "From 15,000: at 0.50 the city is"},
    {"  ihre Gr\xC3\xB6\xC3\x9F" "e halten, dar\xC3\xBC" "ber", "  to keep its size, above 0.50"},
    {"  wachsen, darunter schrumpfen", "  to grow, below it to shrink"},
    {"Ob die Stadt w\xC3\xA4" "chst, zeigt die Zahl", "The figure does not show whether"},
    {"  nicht", "  the city grows"},
};

constexpr GaugeGroup kGaugeGroups[3] = {{{"Effizienz", "Efficiency"}, 0, 5},
                                        {{"Lebensqualit\xC3\xA4t", "Quality of life"}, 5, 5},
                                        {{"Mobilit\xC3\xA4t", "Mobility"}, 10, 3}};

}  // namespace zorgen
