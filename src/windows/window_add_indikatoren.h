#pragma once
// The windows in which the player reads the city's rating and statistics
// and, in free play, pins the god values: the group 140 with its pages.
namespace zorwin {

constexpr int kIndikatorGroup = 140;
constexpr int kIndikatorPage = 141;
constexpr int kStatistikPage = 142;
constexpr int kMasterEntry = 143;
constexpr int kMasterTraffic = 144;
constexpr int kMasterUsers = 145;
constexpr int kIndikatorEmpty = 146;
// The statistics' series panels, one per group, in the order of their tabs.
constexpr int kSeriesPanels[] = {147, 152, 151, 153, 150, 149, 148};

// The rating page's thirteen gauges in the order of its rows, each with the
// help entry its "?" opens. A bar shows its gauge to the nearest twelfth,
// so the help window, which holds the gauges' variables, ends the gauge's
// text with its figure: a goal given in figures can be read there.
struct GaugeHelp {
  int entry;
  const char* name;
};
constexpr GaugeHelp kGaugeHelps[] = {
    {76, "I.EFF.KMPERPERSON"},        {77, "I.EFF.TIMEPERKM"},       {78, "I.EFF.TRAFFICJAM"},
    {79, "I.EFF.COSTPERAGENT"},       {80, "I.EFF.ENERGIEPERKM"},    {81, "I.QUALI.EMMISSIONPERPERSON"},
    {82, "I.QUALI.NOISE"},            {83, "I.QUALI.ENERGIEPERPERSON"}, {84, "I.QUALI.RAUMTRENNUNG"},
    {85, "I.QUALI.AREAPERPERSON"},    {86, "I.ZORV.REACHTIMES"},     {87, "I.ZORV.KOMFORT"},
    {88, "I.ZORV.SECURITY"}};

}  // namespace zorwin
