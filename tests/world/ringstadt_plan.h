#pragma once
// Ringstadt's plan as its task names it: the streets the player slows to
// walking pace, each with the words of the task that name it and what the
// map shows beside it.
#include "worldbase/zor_types.h"

namespace ringstadt {

// The five streets of Ringstadt's plan, as its task names them in each
// language, and the homes or schools the map shows within the noise
// gauge's reach of each: the streets along the west and east sides of the
// one block of homes inside the ring (the columns 52 and 64 north of the
// row 52), the side street south of it (the row 52) from the ring past the
// schools, and the one street between the town and its eastern quarter,
// through the quarter's homes (the row 64 east of the ring).
struct NamedStreet {
  int x, y;
  const char* en;
  const char* de;
  TObjectType beside;
};
constexpr NamedStreet kPlanStreets[] = {
    {52, 46, "west and east sides of the one block of homes", "West- und der Ostseite des einzigen Wohnblocks",
     OBJ_RESIDENTIAL},
    {64, 46, "west and east sides of the one block of homes", "West- und der Ostseite des einzigen Wohnblocks",
     OBJ_RESIDENTIAL},
    {58, 52, "side street south of it", "Nebenstra\xDF" "e s\xFC" "dlich davon", OBJ_RESIDENTIAL},
    {46, 52, "from the ring past the schools", "vom Ring an den Schulen vorbei", OBJ_SCHOOL},
    {94, 64, "only street to the eastern quarter, between its homes",
     "einzige Stra\xDF" "e ins \xF6" "stliche Viertel, zwischen seinen Wohnungen", OBJ_RESIDENTIAL},
};

}  // namespace ringstadt
