// Mouse cursors: a pointer arrow, with a round badge naming the tool for the
// tool cursors; centred symbols for waiting, panning and dragging.
#include <cmath>
#include <utility>

#include "gen/generator.h"

namespace zorgen {

namespace {

constexpr int SIZE = 32;  // every cursor picture is 32 x 32
using D = CursorDesign;

// Builds the arrow outline in a shifted, scaled space, then restores before filling and stroking.
// Cairo keeps the path in device space, so the shape stays scaled while the 1.4 outline width does
// not. At scale 0.85 the shape shrinks but the outline stays as thick as the full-size pointer's.
void Arrow(cairo_t* cr, double scale) {
  const double pts[][2] = {{0, 0}, {0, 17}, {4.2, 13.2}, {7.2, 19.6}, {10, 18.4}, {7.1, 12.2}, {12.6, 12.2}};
  cairo_save(cr);
  cairo_translate(cr, 1.5, 1.5);
  cairo_scale(cr, scale, scale);
  cairo_move_to(cr, pts[0][0], pts[0][1]);
  // The loop starts at pts[0] again, which adds a zero-length segment, and then runs through every
  // vertex. close_path then joins the last point back to the tip.
  for (const auto& p : pts) cairo_line_to(cr, p[0], p[1]);
  cairo_close_path(cr);
  cairo_restore(cr);
  SetRgb(cr, 255, 255, 255);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

struct Rgb {
  int r, g, b;
};

// The disc is centred at (22.5, 22.5) with radius 8.6, so it spans about 13.9 to 31.1 on both
// axes. That keeps it inside the 32 x 32 picture, in its lower right, where the arrow drawn
// afterwards does not cover it.
void Badge(cairo_t* cr, Rgb fill) {
  cairo_arc(cr, 22.5, 22.5, 8.6, 0, 2 * M_PI);
  SetRgb(cr, fill.r, fill.g, fill.b);
  cairo_fill_preserve(cr);
  SetRgb(cr, 20, 24, 34);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, double x1, double y1, double x2, double y2, double w, Rgb c) {
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_set_line_width(cr, w);
  SetRgb(cr, c.r, c.g, c.b);
  cairo_stroke(cr);
}

// The line cap is part of the context's state, so it is set back to butt after the two strokes.
// Otherwise every later stroke on this canvas would get round ends.
void Cross(cairo_t* cr, Rgb c) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  Line(cr, 19, 19, 26, 26, 2.4, c);
  Line(cr, 26, 19, 19, 26, 2.4, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void RemoveMark(cairo_t* cr) {
  // a small red disc with a white cross at the badge's top right
  cairo_arc(cr, 27.5, 17.5, 4.2, 0, 2 * M_PI);
  SetRgb(cr, 210, 40, 40);
  cairo_fill_preserve(cr);
  SetRgb(cr, 255, 255, 255);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Line(cr, 25.8, 15.8, 29.2, 19.2, 1.3, {255, 255, 255});
  Line(cr, 29.2, 15.8, 25.8, 19.2, 1.3, {255, 255, 255});
}

// Fills a vertical strip from y 15 to 30, centred on the badge's x of 22.5. The dash pattern also
// stays on the context, so it is cleared right after the centre line; otherwise later lines would
// come out dashed.
void Road(cairo_t* cr, double width, Rgb surface, bool centreDashes) {
  cairo_rectangle(cr, 22.5 - width / 2, 15, width, 15);
  SetRgb(cr, surface.r, surface.g, surface.b);
  cairo_fill(cr);
  if (centreDashes) {
    const double dash[] = {2.0, 2.0};
    cairo_set_dash(cr, dash, 2, 0);
    Line(cr, 22.5, 15, 22.5, 30, 1.2, {255, 255, 255});
    cairo_set_dash(cr, nullptr, 0, 0);
  }
}

// The wall's bottom edge sits at y 27, and the roof apex rises w/2 above the wall top. Example: w
// 7, h 5 gives a wall from (19, 22) and an apex at (22.5, 18.5). The door is 2 wide and half the
// wall's height.
void House(cairo_t* cr, double w, double h, Rgb roof) {
  const double x = 22.5 - w / 2, y = 27 - h;
  cairo_rectangle(cr, x, y, w, h);
  SetRgb(cr, 255, 255, 255);
  cairo_fill(cr);
  cairo_move_to(cr, x - 1.5, y + 0.5);
  cairo_line_to(cr, 22.5, y - w / 2);
  cairo_line_to(cr, x + w + 1.5, y + 0.5);
  cairo_close_path(cr);
  SetRgb(cr, roof.r, roof.g, roof.b);
  cairo_fill(cr);
  cairo_rectangle(cr, 21.5, 27 - h / 2, 2, h / 2);
  SetRgb(cr, roof.r, roof.g, roof.b);
  cairo_fill(cr);
}

// Stripes start 1.5 below the top and repeat every 2.5 while y is below 27. For h 9 that gives
// rows at 20.5, 23 and 25.5; for h 13 it gives five rows, from 16.5 to 26.5.
void Tower(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 22.5 - w / 2, 28 - h, w, h);
  SetRgb(cr, 255, 255, 255);
  cairo_fill(cr);
  for (double y = 28 - h + 1.5; y < 27; y += 2.5)
    Line(cr, 22.5 - w / 2 + 1, y, 22.5 + w / 2 - 1, y, 1, {40, 90, 170});
}

void Factory(cairo_t* cr) {
  cairo_move_to(cr, 16, 28);
  cairo_line_to(cr, 16, 21);
  cairo_line_to(cr, 20, 23.5);
  cairo_line_to(cr, 20, 21);
  cairo_line_to(cr, 24, 23.5);
  cairo_line_to(cr, 24, 16);
  cairo_line_to(cr, 27, 16);
  cairo_line_to(cr, 27, 28);
  cairo_close_path(cr);
  SetRgb(cr, 255, 255, 255);
  cairo_fill(cr);
}

// Centres the text's ink box on x 22.5 + dx and y 22.5, using its extents and bearings. If the
// font face fails to load, the context's current face is used instead. LineBadge passes dx 5 to
// move the sign to x 27.5, the x of its small white disc.
void Letter(cairo_t* cr, const char* text, double size, Rgb c, double dx = 0) {
  cairo_font_face_t* face = LoadFontFace(FontPath("DejaVuSans-Bold.ttf"));
  if (face) cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text, &te);
  cairo_move_to(cr, 22.5 + dx - te.width / 2 - te.x_bearing, 22.5 - te.height / 2 - te.y_bearing);
  SetRgb(cr, c.r, c.g, c.b);
  cairo_show_text(cr, text);
}

// The ground a building or a car park takes, as the map shows it: a
// diamond of n by n cells (the tools for each size share the picture).
void Footprint(cairo_t* cr, int n) {
  const double cx = 22.5, cy = 23, hw = 6.5, hh = 3.6;
  // Maps the unit square onto the diamond. For example, at(0,0) is (16, 23), the left corner;
  // at(0,1) is (22.5, 19.4), the top; at(1,1) is (29, 23), the right; and at(1,0) is (22.5, 26.6),
  // the bottom.
  auto at = [&](double a, double b) {  // a, b in 0..1 along the two axes
    return std::pair<double, double>{cx - hw + hw * (a + b), cy + hh * (a - b)};
  };
  const auto [lx, ly] = at(0, 0);
  const auto [tx, ty] = at(0, 1);
  const auto [rx, ry] = at(1, 1);
  const auto [bx, by] = at(1, 0);
  cairo_move_to(cr, lx, ly);
  cairo_line_to(cr, tx, ty);
  cairo_line_to(cr, rx, ry);
  cairo_line_to(cr, bx, by);
  cairo_close_path(cr);
  SetRgb(cr, 226, 232, 240);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.0);
  SetRgb(cr, 255, 255, 255);
  cairo_stroke(cr);
  // Draws n-1 grid lines in each direction, at fractions i/n. So n 1 draws no lines, and n 2 draws
  // one line each way through the middle, splitting the diamond into four cells.
  for (int i = 1; i < n; ++i) {
    const double f = static_cast<double>(i) / n;
    const auto [ax, ay] = at(f, 0);
    const auto [ex, ey] = at(f, 1);
    Line(cr, ax, ay, ex, ey, 0.8, {96, 108, 132});
    const auto [px, py] = at(0, f);
    const auto [qx, qy] = at(1, f);
    Line(cr, px, py, qx, qy, 0.8, {96, 108, 132});
  }
}

// A bus-line badge: a route through two stops, with a sign.
void LineBadge(cairo_t* cr, const char* sign) {
  Badge(cr, {128, 64, 160});
  Line(cr, 16.5, 25, 28.5, 20, 2.2, {255, 255, 255});
  cairo_arc(cr, 17.5, 24.6, 2, 0, 2 * M_PI);
  cairo_arc(cr, 27.5, 20.4, 2, 0, 2 * M_PI);
  SetRgb(cr, 255, 210, 60);
  cairo_fill(cr);
  // An empty sign, as LineRoute passes, skips the white disc and the letter and leaves just the
  // route and its two stops.
  if (*sign) {
    cairo_arc(cr, 27.5, 27.5, 4.2, 0, 2 * M_PI);
    SetRgb(cr, 255, 255, 255);
    cairo_fill(cr);
    Letter(cr, sign, 7.5, {128, 64, 160}, 5);
  }
}

void StopSign(cairo_t* cr) {
  cairo_arc(cr, 22.5, 22.5, 8.6, 0, 2 * M_PI);
  SetRgb(cr, 250, 210, 40);
  cairo_fill_preserve(cr);
  SetRgb(cr, 20, 110, 60);
  cairo_set_line_width(cr, 1.8);
  cairo_stroke(cr);
  Letter(cr, "H", 10, {20, 110, 60});
}

// Each design draws its badge first and its symbol over it. Designs with no case here draw
// nothing, so DrawCursor still lays the arrow on an empty picture.
void ToolBadge(cairo_t* cr, D d) {
  const Rgb asphalt{70, 74, 84}, green{52, 150, 72}, blue{44, 104, 190}, ochre{196, 140, 40},
      red{200, 48, 48}, slate{96, 108, 132};
  switch (d) {
    case D::Street: Badge(cr, {150, 156, 168}); Road(cr, 7, asphalt, true); break;
    case D::StreetWide: Badge(cr, {150, 156, 168}); Road(cr, 10, asphalt, true); break;
    case D::StreetOneWay:
      Badge(cr, {150, 156, 168});
      Road(cr, 8, asphalt, false);
      cairo_move_to(cr, 22.5, 16.5);
      cairo_line_to(cr, 26, 21);
      cairo_line_to(cr, 19, 21);
      cairo_close_path(cr);
      SetRgb(cr, 255, 255, 255);
      cairo_fill(cr);
      Line(cr, 22.5, 21, 22.5, 28, 1.6, {255, 255, 255});
      break;
    case D::StreetFourLane:
      Badge(cr, {150, 156, 168});
      Road(cr, 12, asphalt, false);
      Line(cr, 22.5, 15, 22.5, 30, 1.0, {250, 210, 40});
      break;
    case D::StreetBusLane: Badge(cr, {150, 156, 168}); Road(cr, 9, {176, 60, 50}, true); break;
    case D::StreetBridge:
      Badge(cr, {70, 140, 210});
      Road(cr, 8, asphalt, true);
      Line(cr, 17.5, 15, 17.5, 30, 1.2, {255, 255, 255});
      Line(cr, 27.5, 15, 27.5, 30, 1.2, {255, 255, 255});
      break;
    case D::Rail:
      Badge(cr, {150, 156, 168});
      for (double y = 16; y < 30; y += 3) Line(cr, 18, y, 27, y, 1.3, {120, 80, 50});
      Line(cr, 20, 14, 20, 31, 1.3, {40, 40, 44});
      Line(cr, 25, 14, 25, 31, 1.3, {40, 40, 44});
      break;
    case D::Stop: StopSign(cr); break;
    case D::RemoveStop: StopSign(cr); RemoveMark(cr); break;
    case D::PlaceSmall: Badge(cr, slate); Footprint(cr, 1); break;
    case D::PlaceMedium: Badge(cr, slate); Footprint(cr, 2); break;
    case D::PlaceLarge: Badge(cr, slate); Footprint(cr, 3); break;
    case D::RemoveStreet: Badge(cr, {150, 156, 168}); Road(cr, 7, asphalt, true); RemoveMark(cr); break;
    case D::ResidentialSmall: Badge(cr, green); House(cr, 7, 5, {176, 60, 50}); break;
    case D::ResidentialLarge: Badge(cr, green); House(cr, 10, 7, {176, 60, 50}); break;
    case D::CommercialSmall: Badge(cr, blue); Tower(cr, 6, 9); break;
    case D::CommercialLarge: Badge(cr, blue); Tower(cr, 8, 13); break;
    case D::Industrial: Badge(cr, ochre); Factory(cr); break;
    case D::ClearLand: Badge(cr, {150, 120, 80}); Cross(cr, {255, 255, 255}); break;
    case D::LineAdd: LineBadge(cr, "+"); break;
    case D::LineRemove: LineBadge(cr, "\xe2\x88\x92"); break;
    case D::LineStopAdd: LineBadge(cr, "H"); break;
    case D::LineStopRemove: LineBadge(cr, "\xc3\x97"); break;
    case D::LineRoute: LineBadge(cr, ""); break;
    case D::Info: Badge(cr, {44, 104, 190}); Letter(cr, "i", 12, {255, 255, 255}); break;
    default: (void)red; break;
  }
}

// An arrow head with a short shaft, pointing along angle (0 = right),
// ending `reach` pixels from the centre.
void DirectionArrow(cairo_t* cr, double angle, double reach, double head) {
  // The rotation about the picture centre (16, 16) applies only while the path is built. The fill
  // and stroke in Outlined therefore use unrotated line widths.
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, reach, 0);
  cairo_line_to(cr, reach - head, -head * 0.8);
  cairo_line_to(cr, reach - head, -head * 0.3);
  cairo_line_to(cr, 2, -head * 0.3);
  cairo_line_to(cr, 2, head * 0.3);
  cairo_line_to(cr, reach - head, head * 0.3);
  cairo_line_to(cr, reach - head, head * 0.8);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void Outlined(cairo_t* cr, Rgb fill) {
  SetRgb(cr, fill.r, fill.g, fill.b);
  cairo_fill_preserve(cr);
  SetRgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_stroke(cr);
}

// Bit i of directions adds an arrow at i quarter turns. With cairo's y axis pointing down, bit 0
// points right, 1 down, 2 left and 3 up, so 15 gives all four. All the arrows fill as one path,
// and then the hub disc is filled and outlined on top of them.
void Pan(cairo_t* cr, int directions, Rgb fill) {
  for (int i = 0; i < 4; ++i)
    if (directions & (1 << i)) DirectionArrow(cr, i * M_PI / 2, 14.5, 6.5);
  Outlined(cr, fill);
  cairo_arc(cr, 16, 16, 2.5, 0, 2 * M_PI);
  Outlined(cr, fill);
}

void SingleArrow(cairo_t* cr, double angle) {
  cairo_save(cr);
  cairo_translate(cr, 16, 16);
  cairo_rotate(cr, angle);
  cairo_move_to(cr, 13, 0);
  cairo_line_to(cr, 1, -10);
  cairo_line_to(cr, 1, -4);
  cairo_line_to(cr, -12, -4);
  cairo_line_to(cr, -12, 4);
  cairo_line_to(cr, 1, 4);
  cairo_line_to(cr, 1, 10);
  cairo_close_path(cr);
  cairo_restore(cr);
  Outlined(cr, {255, 255, 255});
}

// One frame of the waiting spinner: twelve dots, the lit one moving round.
void Spinner(cairo_t* cr, int frame, int frames) {
  cairo_arc(cr, 16, 16, 13.5, 0, 2 * M_PI);
  SetRgb(cr, 30, 36, 52, 0.9);
  cairo_fill(cr);
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 - M_PI / 2;
    // Age is how many frames ago dot i was lit, kept non-negative by adding frames before the
    // modulo. Example: with frames 8 and frame 2, dot 0 has age 2, level 207 and radius 2.4, while
    // dot 2 has age 0, level 255 and radius 3. The frames count must be positive.
    const int age = (frame - i + frames) % frames;  // 0 = the lit dot
    const int level = 255 - age * 24;
    cairo_arc(cr, 16 + 8.5 * std::cos(a), 16 + 8.5 * std::sin(a), age == 0 ? 3.0 : 2.4, 0, 2 * M_PI);
    SetRgb(cr, level, level, std::min(255, level + 20));
    cairo_fill(cr);
  }
}

Image16 DrawCursor(D design, int frame, int frames) {
  Canvas c(SIZE, SIZE);
  cairo_t* cr = c.cr();
  switch (design) {
    case D::Wait: Spinner(cr, frame, frames); break;
    case D::Pan: Pan(cr, 15, {255, 255, 255}); break;
    // The drag cursor's frame 0 is white and every later frame is yellow.
    case D::Drag: Pan(cr, 15, frame == 0 ? Rgb{255, 255, 255} : Rgb{250, 210, 40}); break;
    case D::PanRight: SingleArrow(cr, 0); break;
    case D::PanDown: SingleArrow(cr, M_PI / 2); break;
    case D::PanLeft: SingleArrow(cr, M_PI); break;
    case D::PanUp: SingleArrow(cr, -M_PI / 2); break;
    case D::Pointer: Arrow(cr, 1.0); break;
    // Every remaining design is a tool cursor: its badge is drawn first, then the 0.85-scale arrow
    // over the badge's upper left.
    default:
      ToolBadge(cr, design);
      Arrow(cr, 0.85);
      break;
  }
  return c.ToImage();
}

// The range test relies on the order of CursorDesign's enumerators. Any design declared from
// PanLeft to PanDown also gets a centred hot spot.
bool CentredHotSpot(D d) { return d == D::Wait || d == D::Pan || d == D::Drag || (d >= D::PanLeft && d <= D::PanDown); }

}  // namespace

// Where the picture's hot spot is: the arrow's tip (its topmost, then
// leftmost visible pixel) or the centre.
void HotSpot(const Image16& im, bool centred, int* hx, int* hy) {
  *hx = im.width / 2, *hy = im.height / 2;
  // The hot spot starts at the centre and keeps it when centred is set. Otherwise the first
  // visible pixel in row-major order replaces it. A picture with no visible pixel keeps the
  // centre.
  if (centred) return;
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x)
      if (im.visible[static_cast<size_t>(y) * im.width + x]) {
        *hx = x, *hy = y;
        return;
      }
}

bool ProduceCursors(GameDataBuilder& out) {
  bool ok = true;
  for (const CursorEntry& c : Cursors()) {
    std::vector<AniState> states;
    std::vector<AniAtom> atoms;
    for (uint32_t i = 0; i < c.pictureCount; ++i) {
      const Image16 picture = DrawCursor(c.design, static_cast<int>(i), static_cast<int>(c.pictureCount));
      // The picture is drawn centred on the atom's position: move it so that
      // the hot spot lands on the mouse.
      int hx, hy;
      HotSpot(picture, CentredHotSpot(c.design), &hx, &hy);
      // The offset is the centre minus the hot spot. For an arrow tip found at (1, 1) in a 32 x 32
      // picture, that gives (15, 15); for a centred hot spot, it gives (0, 0).
      atoms.push_back({c.firstPictureId + i, static_cast<int16_t>(picture.width / 2 - hx),
                       static_cast<int16_t>(picture.height / 2 - hy), 0, 0});
      // A failed Put clears ok but does not stop the loop, so every cursor is still written and
      // the result reports whether any write failed.
      ok &= out.Put(c.firstPictureId + i, WriteQbmp16(picture, KEY_565, false));
    }
    // The wait cursor gets one state whose frames are all its pictures in order, so the spinner
    // steps through them. Every other design gets state i holding only picture i.
    if (c.design == D::Wait) {
      AniState s{800, 0, {}};
      for (const AniAtom& a : atoms) s.frames.push_back({a});
      states.push_back(s);
    } else {
      // One looping state per picture (the drag cursor has two).
      for (uint32_t i = 0; i < c.pictureCount; ++i) states.push_back({1000, i, {{atoms[i]}}});
    }
    ok &= out.Put(c.animationId, WriteAnimation(states));
  }
  return ok;
}

}  // namespace zorgen
