// The warning texts of the warning and question windows, German then
// English per id, in the fonts' single-byte code page.
#include "ui/user_int.h"
#include "worldbase/zor_world_host.h"

namespace {
// The German text is split into adjacent literals because a hex escape in C++ keeps consuming
// every hex digit that follows it. Without the breaks, the letter c after the first escape and the
// e after the second would be read as part of those escapes, giving values too large for one char,
// and the compiler would reject or change the string. The last escape is followed by an
// exclamation mark, which is not a hex digit, so it needs no break. Adjacent literals are joined
// only after escapes are resolved, so the pieces still form one string.
const char* const kStreetTooFarDE = "Abstand zur n\xE4" "chsten Stra\xDF" "e zu gro\xDF!";
// Together with the German constant above, this pair fills the first row of the table and also a
// later row, the one after "Something already stands here!". Both ids therefore return the very
// same two pointers, and editing either constant changes both ids at once. A text written inline
// in the table belongs to its own row only. The English text has no escapes, so it is a single
// literal.
const char* const kStreetTooFarEN = "Distance to next street too long!";
// The row index is the warning id that GetAchtungText receives, so inserting or deleting a row
// shifts every later id. Rows that repeat a wording, such as the four no-money rows, the several
// "Stop/station in way!" rows and the repeated intersection rows, each hold an id of their own and
// must stay in place. More initializers than kAchtungCount fail to compile. Fewer initializers
// leave the trailing rows zero-initialized, which means null pointers. Numbers inside texts, such
// as the 20-stop limit or the population thresholds, are plain characters with no format
// conversion, so they are shown exactly as written.
const char* const kAchtungTexte[CUserInt::kAchtungCount][2] = {
    {kStreetTooFarDE, kStreetTooFarEN},
    {"Keine Bus-/Bahn-Haltestelle in der N\xE4he!",
     "No bus/rail stop/station nearby!"},
    {"Sie haben kein Geld mehr. Nehmen Sie wenn m\xF6glich einen Kredit auf!",
     "You have no money left. If possible, take out a loan!"},
    {"Sie haben kein Geld mehr. Nehmen Sie wenn m\xF6glich einen Kredit auf!",
     "You have no money left. If possible, take out a loan!"},
    {"Sie haben kein Geld mehr. Nehmen Sie wenn m\xF6glich einen Kredit auf!",
     "You have no money left. If possible, take out a loan!"},
    {"Sie haben kein Geld mehr. Nehmen Sie wenn m\xF6glich einen Kredit auf!",
     "You have no money left. If possible, take out a loan!"},
    {"Stra\xDF" "enbau nicht m\xF6glich",
     "Street construction not possible"},
    {"Diese Stra\xDF" "e k\xF6nnen Sie nicht abrei\xDF" "en!",
     "You cannot remove this street!"},
    {"Kreuzungen liegen zu dicht nebeneinander!",
     "Intersections are too close together!"},
    {"Kreuzung liegt zu dicht an einer Kurve!",
     "Intersection is too close to a curve!"},
    {"Hier kann nur eine Stra\xDF" "e vom gleichen Typ eingef\xFCgt werden!",
     "Only one street of the same type can be inserted here!"},
    {"Hier kann keine Stra\xDF" "e beginnen!",
     "A street cannot start here!"},
    {"Hier k\xF6nnen keine Schienen beginnen!",
     "No tracks can start here!"},
    {"Haltestelle im Weg!",
     "Stop/station in way!"},
    {"Haltestelle im Weg!",
     "Stop/station in way!"},
    {"Hier kann kein Bahn\xFC" "bergang gebaut werden: Zu dicht an einer Kreuzung!",
     "A level crossing cannot be built here: Too close to an intersection!"},
    {"Hier kann kein Bahn\xFC" "bergang gebaut werden: Zu dicht an einer Kurve!",
     "A level crossing cannot be built here: Too close to a curve!"},
    {"In einer Stra\xDF" "en-Kurve kann kein Bahn\xFC" "bergang gebaut werden!",
     "A level crossing cannot be built on a curve in the street!"},
    {"Haltestelle im Weg!",
     "Stop/station in way!"},
    {"Haltestelle darf nicht an einer Kurve liegen!",
     "Stop/station may not be situated on a curve!"},
    {"Haltestelle darf nicht direkt an einer Kreuzung liegen!",
     "Stop/station may not be situated directly at an intersection!"},
    {"Sie haben kein Geld mehr!",
     "You have no money left!"},
    {"Sie haben zu wenig Geld, um die Schienen zu bauen!",
     "You don't have enough money to build the track!"},
    {"Sie haben Ihr Kreditlimit ausgesch\xF6pft!",
     "You have reached your credit limit!"},
    {"Sie haben kein Geld, um ihre Kredite zur\xFC" "ckzuzahlen!",
     "You have no money left to repay your loan!"},
    {"Sie haben keine Kredite mehr zur\xFC" "ckzuzahlen! Sie sind schuldenfrei!",
     "You have no loan left to repay! All your debts are paid off!"},
    {"Stra\xDF" "e kann nicht abgerissen werden, da sie ein wichtiges Geb\xE4ude erschlie\xDFt!",
     "Street cannot be removed as it services an important building!"},
    {"Stra\xDF" "ennetz darf nicht zerteilt werden!",
     "Street network may not be divided!"},
    {"Stra\xDF" "ennetz bildet einen Kreis!",
     "Street network forms a circle!"},
    {"Ihre Stra\xDF" "e hat keinen Platz f\xFCr ein Verkehrsleitsystem!",
     "Your street has no room for a traffic guidance system!"},
    {"Sie ben\xF6tigen nur eine Zorvanit\xE4tszentrale in Ihrer Stadt!",
     "You only need one zorvanta center in your city!"},
    {"Sie ben\xF6tigen nur eine Carsharing-Zentrale in Ihrer Stadt! Bauen Sie stattdessen weitere Stationen!",
     "You only need one car sharing center in your city! Build more stations instead!"},
    {"Sie m\xFCssen zuerst alle Carsharing-Stationen abrei\xDF" "en, bevor Sie die Carsharing-Zentrale abrei\xDF" "en k\xF6nnen!",
     "Before you can tear down your car sharing center you must first tear down all your car sharing stations!"},
    {"Sie m\xFCssen zuerst eine Carsharing-Zentrale bauen!",
     "You must build a car sharing center first!"},
    {"Sie m\xFCssen zuerst eine Stra\xDF" "e bauen!",
     "You must build a street first!"},
    {"Diese letzten Stra\xDF" "en k\xF6nnen Sie nicht mehr abrei\xDF" "en!",
     "You can no longer remove these last streets!"},
    {"Spielstand ist \xE4lter, automatische Konvertierung!",
     "Game is old. It will be automatically converted!"},
    {"Spielstand ist zu alt und Laden ist nicht mehr sicher!!!",
     "Game is too old and may no longer load correctly!!!"},
    {"Spielstand ist kein Zorvanta-Spielstand!!!",
     "Not a Zorvanta game!!!"},
    {"Schienennetz bildet einen Kreis!",
     "Rail network forms a circle!"},
    {"Haltestelle im Weg!",
     "Stop/station in way!"},
    {"Kreuzungen liegen zu dicht nebeneinander!",
     "Intersections are too close together!"},
    {"Kreuzung liegt zu dicht an einer Kurve!",
     "Intersection is too close to a curve!"},
    {"Sie m\xFCssen zuerst in die Forschung f\xFCr Wasserstoff-Fahrzeuge investieren!",
     "You must first invest in hydrogen vehicle research!"},
    {"Sie m\xFCssen zuerst in die Forschung f\xFCr Strom-/Elektrofahrzeuge investieren!",
     "You must first invest in electric vehicle research!"},
    {"Sie k\xF6nnen die drei Forschungsprogramme nur nacheinander absolvieren!",
     "You can only carry out the three research programs consecutively!"},
    {"Stra\xDF" "e liegt zu dicht an einem Bahn\xFC" "bergang!",
     "Street is too close to a level crossing!"},
    {"Schienen liegen zu dicht an einem Bahn\xFC" "bergang!",
     "Tracks are too close to a level crossing!"},
    {"Diese letzten Schienen k\xF6nnen Sie nicht mehr abrei\xDF" "en!",
     "You can no longer remove this last track!"},
    {"Keine Soundkarte gefunden!",
     "No sound card found!"},
    {"Konnte ZORVANTA Audiotracks nicht abspielen!",
     "Could not play ZORVANTA audio tracks!"},
    {"ZORVANTA CD nicht eingelegt! Audiotracks k\xF6nnen nicht abgespielt werden!",
     "ZORVANTA CD not inserted! Audio tracks could not be played!"},
    {"Kein Midi-Ger\xE4t gefunden!",
     "No MIDI equipment found!"},
    {"Haltestelle darf nur einmal pro Linie angefahren werden!",
     "Stop/station may only be approached once per line!"},
    {"Sie m\xFCssen zuerst neue Fahrzeuge kaufen oder diese von anderen Linien abziehen!",
     "First you must buy new vehicles or take them from other lines!"},
    {"Diese Schienen k\xF6nnen Sie nicht abrei\xDF" "en, denn Ihr Schienennetz mu\xDF zusammenh\xE4ngend sein!",
     "You cannot rip off these tracks as your rail network must remain connected!"},
    {"Diese Stra\xDF" "e k\xF6nnen Sie nicht abrei\xDF" "en, da sonst eine ung\xFCltige Kreuzung an Ihren Anschlu\xDFpunkten entstehen w\xFCrde!",
     "You cannot remove this street as otherwise an invalid junction would arise at your connection points!"},
    {"Diese Schienen k\xF6nnen Sie nicht abrei\xDF" "en!",
     "You cannot rip off these tracks!"},
    {"Bauen Sie zuerst eine Ampel, damit Sie weitere Einstellungen daran vornehmen k\xF6nnen!",
     "First, construct a traffic light, so that you can set it up!"},
    {"Midi-Dateien nicht gefunden!",
     "MIDI files not found!"},
    {"Eine Linie kann maximal 20 Haltestellen anfahren!",
     "A line may only have a maximum of 20 stops/stations!"},
    {"Tutorial-Video nicht gefunden. Bitte legen Sie die CD ein!",
     "Tutorial video not found. Please insert the CD!"},
    {"Audiotracks von CD k\xF6nnen nicht abgespielt werden. Es wurde auf Midi umgeschaltet.",
     "Audio tracks on the CD could not be played. Switched to MIDI."},
    {"Midi konnte nicht abgespielt werden. Es wurde auf Audiotracks von CD umgeschaltet.",
     "MIDI could not be played. Switched to audio tracks on CD."},
    {"Midi und Audiotracks von CD konnten nicht gestartet werden!",
     "MIDI and audio tracks on CD could not be started!"},
    {"Entfernen Sie zuerst den Park & Ride-Parkplatz in der N\xE4he der Haltestelle!",
     "First remove the Park & Ride parking lot near the stop/station!"},
    {"Haltestelle darf nicht direkt vor einem Endst\xFC" "ck liegen!",
     "Stop/station may not be situated directly before an end section!"},
    {"Das Programm wird in 10 Sekunden in den Ausgangszustand zur\xFC" "ckversetzt, wenn keine Aktion mehr vorgenommen wird!",
     "The program will be reset to the starting position if no action is taken within the next 10 seconds!"},
    {"Spielstand nicht vorhanden!",
     "Game not available!"},
    {"Wollen Sie den vorhandenen Spielstand wirklich \xFC" "berschreiben?",
     "Do you really want to overwrite the existing game?"},
    {"Wollen Sie den Spielstand wirklich l\xF6schen?",
     "Do you really want to delete the game?"},
    {"Wollen Sie den vorhandenen Spielstand durch den geladenen ersetzen?",
     "Do you really want to overwrite the existing game with the game to be loaded?"},
    {"Original-Spielstand kann nicht \xFC" "berschrieben werden!",
     "Original game cannot be overwritten!"},
    {"Original-Spielstand kann nicht gel\xF6scht werden!",
     "Original game cannot be deleted!"},
    {"Sie haben kein Geld mehr, um dieses Forschungsprogramm zu starten!",
     "You don't have any money to start this research program!"},
    {"Sie haben kein Geld mehr, um Fahrzeuge zu kaufen!",
     "You don't have any money to buy vehicles!"},
    {"Forschungsprogramme der 1. Stufe k\xF6nnen nur in St\xE4" "dten mit mehr als 15.000 Einwohnern absolviert werden!",
     "First stage research programs can only be carried out in cities with more than 15,000 inhabitants!"},
    {"Forschungsprogramme der 2. Stufe k\xF6nnen nur in St\xE4" "dten mit mehr als 35.000 Einwohnern absolviert werden!",
     "Second stage research programs can only be carried out in cities with more than 35,000 inhabitants!"},
    {"Forschungsprogramme der 3. Stufe k\xF6nnen nur in St\xE4" "dten mit mehr als 80.000 Einwohnern absolviert werden!",
     "Third stage research programs can only be carried out in cities with more than 80,000 inhabitants!"},
    {"Wollen Sie das Spiel wirklich verlassen?",
     "Do you really want to quit the game?"},
    {"Wollen Sie wirklich in den Mastermodus wechseln? Diese \xC4nderung k\xF6nnen Sie nicht mehr r\xFC" "ckg\xE4ngig machen!",
     "Do you really want to change to 'master mode'? Once made, you cannot reverse this change!"},
    {"Wollen Sie den Fuhrpark-Kauf verwerfen?",
     "Do you want to abandon the fleet purchase?"},
    {"Wollen Sie wirklich ein neues Spiel starten und den alten Spielstand verwerfen?",
     "Do you really want to start a new game and abandon the old game?"},
    {"Wollen Sie diese Linie wirklich l\xF6schen?",
     "Do you really want to delete this line?"},
    {"Spielstand konnte nicht gespeichert werden!",
     "The game could not be saved!"},
    {"Eine neue Stra\xDF" "e mu\xDF auf dem Stra\xDF" "ennetz beginnen oder enden!",
     "A new street must begin or end on the street network!"},
    {"Neue Schienen m\xFCssen auf dem Schienennetz beginnen oder enden!",
     "New tracks must begin or end on the rail network!"},
    {"Die Stra\xDF" "e ist zu kurz!",
     "The street is too short!"},
    {"Die Schienen sind zu kurz!",
     "The track is too short!"},
    {"Das Geb\xE4ude braucht freies Land!",
     "The building needs free land!"},
    {"Schienenbau nicht m\xF6glich",
     "Track construction not possible"},
    {"Dies kann nur auf einer Stra\xDF" "e stehen!",
     "This can only stand on a street!"},
    {"Eine S-Bahn-Haltestelle kann nur auf Schienen stehen!",
     "A railway station can only stand on a track!"},
    {"Die Haltestelle braucht freies Land neben der Stra\xDF" "e!",
     "The stop needs free land beside the street!"},
    {"Hier steht schon etwas!",
     "Something already stands here!"},
    {kStreetTooFarDE, kStreetTooFarEN},
    {"Spielstand konnte nicht geladen werden!",
     "The game could not be loaded!"},
    {"Vor der Stra\xDF" "e, wo Sie zu ziehen begannen, fehlt den Schienen ein Feld: sie brauchen dort vier!",
     "The track lacks one cell before the street, where you began to drag: it needs four there!"},
    {"Vor den Schienen, wo Sie zu ziehen begannen, fehlt der Stra\xDF" "e ein Feld: sie braucht dort drei!",
     "The street lacks one cell before the track, where you began to drag: it needs three there!"},
    {"Vor der Stra\xDF" "e, wo Sie zu ziehen begannen, fehlen den Schienen zwei Felder: sie brauchen dort vier!",
     "The track lacks two cells before the street, where you began to drag: it needs four there!"},
    {"Vor der Stra\xDF" "e, wo Sie zu ziehen begannen, fehlen den Schienen drei Felder: sie brauchen dort vier!",
     "The track lacks three cells before the street, where you began to drag: it needs four there!"},
    {"Hinter der Stra\xDF" "e, wo Sie zu ziehen aufh\xF6rten, fehlt den Schienen ein Feld: sie brauchen dort drei!",
     "The track lacks one cell after the street, where you stopped dragging: it needs three there!"},
    {"Hinter der Stra\xDF" "e, wo Sie zu ziehen aufh\xF6rten, fehlen den Schienen zwei Felder: sie brauchen dort drei!",
     "The track lacks two cells after the street, where you stopped dragging: it needs three there!"},
    {"Vor den Schienen, wo Sie zu ziehen begannen, fehlen der Stra\xDF" "e zwei Felder: sie braucht dort drei!",
     "The street lacks two cells before the track, where you began to drag: it needs three there!"},
    {"Hinter den Schienen, wo Sie zu ziehen aufh\xF6rten, fehlt der Stra\xDF" "e ein Feld: sie braucht dort zwei!",
     "The street lacks one cell after the track, where you stopped dragging: it needs two there!"},
    {"Hinter den Schienen, wo Sie zu ziehen aufh\xF6rten, fehlen der Stra\xDF" "e zwei Felder: sie braucht dort zwei!",
     "The street lacks two cells after the track, where you stopped dragging: it needs two there!"},
    {"Hinter den Schienen, wo Sie aufh\xF6rten, fehlt der vierspurigen Stra\xDF" "e ein Feld: so gezogen braucht ihr Ende drei!",
     "The four-lane street lacks one cell after the track, where you stopped dragging: dragged this way its end needs three!"},
    {"Hinter den Schienen, wo Sie aufh\xF6rten, fehlen der vierspurigen Stra\xDF" "e zwei Felder: so gezogen braucht ihr Ende drei!",
     "The four-lane street lacks two cells after the track, where you stopped dragging: dragged this way its end needs three!"},
    {"Schienen k\xF6nnen nicht dicht neben einer Stra\xDF" "e enden!",
     "A track cannot end right beside a street!"},
    {"Die Schienen enden zu dicht an der Stra\xDF" "e: Der Bahn\xFC" "bergang braucht ein Feld gerader Schienen bis zum Ende!",
     "The track ends too close to the street: a level crossing needs a cell of plain track between it and the track's end!"},
    {"Schienen k\xF6nnen nicht dicht an anderen Schienen entlang verlaufen!",
     "A track cannot run right alongside another track!"},
    {"Die Stra\xDF" "e endet zu dicht an den Schienen: Der Bahn\xFC" "bergang braucht ein Feld gerader Stra\xDF" "e bis zum Ende!",
     "The street ends too close to the track: a level crossing needs a cell of plain street between it and the street's end!"},
    {"Die vierspurige Stra\xDF" "e braucht zwei Reihen: Ihre zweite Reihe l\xE4ge hier auf einer anderen Stra\xDF" "e!",
     "A four-lane street takes two rows: its second row would lie on another street here!"},
    {"Schienen brauchen zwei Reihen: Ihre zweite Reihe l\xE4ge hier auf einer Stra\xDF" "e!",
     "A track takes two rows: its second row would lie on a street here!"},
    {"Schienen k\xF6nnen nicht \xFC" "ber Wasser gebaut werden!",
     "A track cannot be built over water!"},
    {"Eine Kurve braucht mehr Platz vor den Schienen, auf die sie trifft: Ihr Bogen l\xE4ge \xFC" "ber der Kreuzung dort!",
     "A bend needs more room before the track it joins: its curve would lie over the junction there!"},
    {"Ein Ende, eine Kreuzung oder eine Reihe der Stra\xDF" "e l\xE4ge hier auf dem Wasser!",
     "An end, a junction or one row of the street would lie on water here!"},
    {"Die Stra\xDF" "e reichte hier \xFC" "ber den Rand der Karte hinaus!",
     "The street would reach past the edge of the map here!"},
    {"Die Schienen reichten hier \xFC" "ber den Rand der Karte hinaus!",
     "The track would reach past the edge of the map here!"},
    {"Eine Stra\xDF" "e kann nicht \xFC" "ber eine Schienenkreuzung f\xFChren!",
     "A street cannot run over a rail junction!"},
    {"Schienen k\xF6nnen nicht \xFC" "ber eine Stra\xDF" "enkreuzung f\xFChren!",
     "A track cannot run over a street junction!"},
    {"Eine vierspurige Stra\xDF" "e kann nicht auf oder dicht neben Schienen enden!",
     "A four-lane street cannot end on or right beside a track!"},
    {"Schienen k\xF6nnen nicht dicht neben anderen Schienen enden!",
     "A track cannot end right beside another track!"},
    {"Die Kreuzung, die hier entst\xFC" "nde, l\xE4ge auf einer Kurve der Schienen!",
     "The junction made here would lie on a curve of the track!"},
    {"Schienen k\xF6nnen nicht auf einer Stra\xDF" "enkreuzung oder einem Stra\xDF" "enende enden!",
     "A track cannot end on a street's junction or end!"},
    {"Zonen brauchen freies Land: Hier liegen nur Stra\xDF" "en, Geb\xE4ude, Zonen oder Wasser!",
     "Zones need free land: there are only streets, buildings, zones or water here!"},
    {"Schienen k\xF6nnen eine Stra\xDF" "e nur \xFC" "berqueren, nicht auf ihr enden!",
     "A track can only cross a street, not end on it!"},
    {"Schienen brauchen zwei Reihen: Ihre zweite Reihe l\xE4ge hier auf anderen Schienen!",
     "A track takes two rows: its second row would lie on another track here!"},
    {"Schienen k\xF6nnen andere Schienen nicht kreuzen!",
     "A track cannot cross another track!"},
    {"Eine Stra\xDF" "e kann nicht mehrere Stra\xDF" "en kreuzen oder eine kreuzen und auf einer anderen enden!",
     "A street cannot cross several streets, nor cross one and end on another!"},
    {"Eine Stra\xDF" "e kann nicht an einer Stra\xDF" "e oder Schienen entlang oder \xFC" "ber eine Kurve der Schienen f\xFChren!",
     "A street cannot run along a street or a track, nor over a track's curve!"},
    {"Ein Bahn\xFC" "bergang braucht gerade Stra\xDF" "e: keine Kurve, Kreuzung, Haltestelle oder anderen Bahn\xFC" "bergang an oder neben ihm!",
     "A level crossing needs plain street: no bend, junction, stop or other level crossing on or right beside it!"},
    {"Von dieser Reihe aus kann keine Stra\xDF" "e die vierspurige Stra\xDF" "e kreuzen: Beginnen Sie auf der anderen Reihe!",
     "A street cannot cross a four-lane street from this row: begin it on the other row!"},
    {"Die Bahn\xFC" "berg\xE4nge der Schienen l\xE4gen hier zu dicht beieinander!",
     "The track's level crossings would lie too close together here!"},
    {"Die Stra\xDF" "e l\xE4ge hier auf der zweiten Reihe einer vierspurigen Stra\xDF" "e!",
     "The street would lie on the second row of a four-lane street here!"},
    {"Das Ende einer vierspurigen Stra\xDF" "e braucht auch die Felder dahinter: Dort liegt eine Stra\xDF" "e!",
     "The end of a four-lane street takes the cells after it too: a street lies there!"},
    {"Eine vierspurige Kreuzung w\xFC" "rde hier einen Teil einer Stra\xDF" "e daneben \xFC" "berdecken!",
     "A four-lane junction here would cover part of a street running beside it!"},
    {"Eine vierspurige Stra\xDF" "e kann Stra\xDF" "en dieser Arten nicht so an einer Kreuzung treffen!",
     "A four-lane street cannot meet streets of these kinds this way at a junction!"},
    {"Eine Stra\xDF" "e kann Schienen nur \xFC" "berqueren, nicht auf ihnen enden!",
     "A street can only cross a track, not end on it!"},
    {"Hier kann kein Bahn\xFC" "bergang gebaut werden: Zu dicht am Ende der Schienen!",
     "A level crossing cannot be built here: Too close to the track's end!"},
    {"Hier kann kein Bahn\xFC" "bergang gebaut werden: Zu dicht an einer Haltestelle!",
     "A level crossing cannot be built here: Too close to a stop/station!"},
    {"Eine Einbahnstra\xDF" "e kann nur in Richtung der Stra\xDF" "e weitergehen, deren Sackgasse sie fortsetzt!",
     "A one-way street can only go on in the direction of the street whose dead end it continues!"},
    {"Eine Kreuzung verbindet h\xF6" "chstens vier Stra\xDF" "en: Diese hat schon vier!",
     "A junction joins at most four streets: this one has four already!"},
};
}  // namespace

// Looks up the text of a warning or question by its id, in the language that the caller passes in.
// The two name lookups further down ask the world host for the language, but this function takes
// it as an argument. For an unknown id it returns nullptr rather than an empty string, so a caller
// that displays the result must test for null first. The Language() helper is defined further down
// the file, after this function, so it is not visible at this point.
const char* CUserInt::GetAchtungText(int id, int language) {
  // Both ends of the range are checked. A negative id would index before the table, and id ==
  // kAchtungCount would index one row past its end. For example, id 0 passes and yields the
  // street-distance text. Both id -1 and id kAchtungCount return nullptr without reading the
  // array, so the lookup never goes out of bounds for any int.
  if (id < 0 || id >= kAchtungCount) return nullptr;
  // Only language 1 selects column 1. Language 0 and every other value, including negative or
  // unknown codes, fall back to column 0, so the column index is always 0 or 1 and stays inside
  // the two-wide row. For example, id 1 with language 1 returns "No bus/rail stop/station
  // nearby!", while the same id with language 2 returns the German entry. The pointer refers to a
  // string literal, which has static storage duration, so it stays valid for the whole run and
  // must not be freed or written through.
  return kAchtungTexte[id][language == 1 ? 1 : 0];
}
namespace {
// Display names of the object kinds, by object type; kinds without a name
// stay empty.
const char* const kObjectText[CUserInt::kObjectNameCount][2] = {
    {"EFehler", "Error"},                               // 0
    {"Leer", "Empty"},                                  // 1
    {"Flu\xDF", "River"},                               // 2
    {"Berg", "Hill"},                                   // 3
    {"Wohngebiet", "Residential area"},                 // 4
    {"Gewerbegebiet", "Commercial area"},               // 5
    {"Industriegebiet", "Industrial area"},             // 6
    {"Geb\xE4ude", "Building"},                         // 7
    {"Wohnhaus", "Residential building"},               // 8
    {"B\xFCrogeb\xE4ude", "Office building"},           // 9
    {"Industriegeb\xE4ude", "Industrial building"},     // 10
    {"Festes Geb\xE4ude", "Fixed building"},            // 11
    {"Einkaufszentrum", "Shopping centre"},             // 12
    {"Schule", "School"},                               // 13
    {"Park", "Park"},                                   // 14
    {"Sportanlage", "Sports facility"},                 // 15
    {"Freizeiteinrichtung", "Entertainment"},           // 16
    {"Geb\xE4ude", "Building"},                         // 17
    {"Parkhaus", "Car park"},                           // 18
    {"Parkhaus", "Car park"},                           // 19
    {"Parkhaus", "Car park"},                           // 20
    {"", ""},                                           // 21
    {"", ""},                                           // 22
    {"Bushaltestelle", "Bus stop"},                     // 23
    {"Bushaltestelle", "Bus stop"},                     // 24
    {"Bushaltestelle", "Bus stop"},                     // 25
    {"Bushaltestelle", "Bus stop"},                     // 26
    {"", ""},                                           // 27
    {"Stra\xDF" "enbahnhaltestelle", "Tram stop"},      // 28
    {"Parkleitanzeige", "Parking guidance system"},     // 29
    {"Parkleitanzeige", "Parking guidance system"},     // 30
    {"Verkehrsleitanzeige", "Traffic guidance system"}, // 31
    {"Verkehrsleitanzeige", "Traffic guidance system"}, // 32
    {"Sendemast", "Transmitter mast"},                  // 33
    {"Carsharing-Zentrale", "Car sharing center"},      // 34
    {"Carsharing-Station", "Car sharing station"},      // 35
    {"", ""},                                           // 36
    {"", ""},                                           // 37
    {"Park & Ride", "Park & ride"},                     // 38
    {"Zorvanit\xE4tszentrale", "Zorvanta center"},      // 39
    {"Geschwindigkeitskontrolle", "Speed control"},     // 40
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},   // 41-45
    {"Stra\xDF" "enrandobjekt", "Street-side object"},  // 46
    {"", ""},                                           // 47
    {"Stra\xDF" "engruppe", "Street group"},            // 48
    {"Kreuzungsgruppe", "Crossing group"},              // 49
    {"Schienen", "Track"},                              // 50
    {"Schienenkreuzung", "Rail junction"},              // 51
    {"Stra\xDF" "e", "Street"},                         // 52
    {"Kreuzung", "Crossing"},                           // 53
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},   // 54-58
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},   // 59-63
    {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""},   // 64-68
    {"", ""},                                           // 69
};

// Name templates of public-transport and measure objects.
const char* const kGltTexte[7][2] = {
    {"Bus %i", "Bus %i"},
    {"S-Bahn %i", "Train %i"},
    {"Carsharing-Zentrale", "Car sharing center"},
    {"Station %i", "Station %i"},
    {"Zorvanit\xE4tszentrale %i", "Zorvanta center %i"},
    {"Verkehrsleitanzeige %i", "Traffic guidance system %i"},
    {"Parkleitanzeige %i", "Parking guidance system %i"},
};

// Turns the world host's language setting into a table column with the same rule GetAchtungText
// applies: 1 maps to 1 and anything else maps to 0. It asks the host on every call instead of
// caching the answer, so a language change takes effect at the next name lookup. Being in the
// anonymous namespace gives it internal linkage, so nothing outside this file can call it.
// GetZorvaObjectName and GetGltTexte both choose their column through it.
int Language() { return CWorldHost::Get()->GetLanguage() == 1 ? 1 : 0; }
}  // namespace

// The kind usually comes from a variable's value or an object's type, so
// anything outside the table names nothing.
const char* CUserInt::GetZorvaObjectName(int n) {
  // Any kind below zero or at or beyond kObjectNameCount returns an empty string without reading
  // the array. That is the same value that the unnamed rows hold, so a caller cannot tell an
  // unknown kind from a kind that has no display name, and both print as nothing. For example, n =
  // -3 and n = kObjectNameCount both return empty before any indexing. By contrast, n = 21 is in
  // range, so its row is read, and it is also empty.
  if (n < 0 || n >= kObjectNameCount) return "";
  // The row is the object type, numbered by the trailing comments in the table, and Language()
  // chooses the column. For example, n = 52 returns "Street" when the host's language is 1. Types
  // 18, 19 and 20 all return "Car park", and types 23 to 26 all return "Bus stop", because those
  // rows repeat the same names. Type 0 returns the error label, which is "Error" in English.
  return kObjectText[n][Language()];
}

// Returns a name template for an index from 0 to 6. Every row except row 2 contains a %i
// conversion, which a printf-style call replaces with an int argument to form a numbered name. Row
// 2 has no conversion, so a number passed along with it to such a call is ignored. The table has
// exactly seven rows and the bound below is written as the literal 6, so adding a template means
// changing both the array size and that bound.
const char* CUserInt::GetGltTexte(int i) {
  // The column is read once here, so the emptiness check and the returned entry on the next lines
  // both use the same column, even if the host's setting changes between two calls to Language().
  const int l = Language();
  // The range tests come first, and || stops evaluating at the first true operand, so kGltTexte[i]
  // is never read with an index outside 0 to 6. A rejected index, or a row whose text in the
  // chosen column is empty, falls back to row 0, the bus template. Every entry in the table is a
  // non-null literal, so the caller always receives a usable pointer. For example, i = 7 or i = -1
  // returns "Bus %i" in English. None of the seven rows is empty, so only out-of-range indexes
  // reach the fallback.
  if (i < 0 || i > 6 || kGltTexte[i][l][0] == '\0') return kGltTexte[0][l];
  // For example, i = 3 in language 1 returns "Station %i", and formatting it with 12 gives
  // "Station 12". With i = 2 the result is the car-sharing center name, which contains no number.
  // As with the other lookups, the pointer refers to a static literal, so the caller can keep it
  // for the whole run without copying it.
  return kGltTexte[i][l];
}
