#pragma once
// The park-and-ride window's two columns. The first counts the station's
// places and the lines at its nearest stop; the second shows how much they
// are used, as shares in percent (the places' users over the places, the
// lines' mean load), not as counts.

#include "gen/words.h"

namespace zorgen {

constexpr Words kParkRideCount = {"Anzahl", "Count"};
constexpr Words kParkRideUsed = {"genutzt %", "Used %"};

}  // namespace zorgen
