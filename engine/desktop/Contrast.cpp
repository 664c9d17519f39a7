/*
 * Records the boxes and texts of a frame in drawing order and works out afterwards how well each
 * text stands out. Begin must open a frame; Fill and Text then add to two lists, each text
 * remembering how many boxes came before it, which is what separates the boxes under it from those
 * over it. MeasureOne replays the blending around one text and finds its lowest ratio; Measure,
 * Below and Lowest are built on it and change nothing.
 */
#include "engine/desktop/Contrast.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Undoes the sRGB curve, which is a straight line near black and a power above it, because
// luminance weights apply to linear light.
float Linear(float v) {
  v = Clamp01(v);
  return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
}

// What the screen shows after `top` is drawn over `under` (the renderer blends in sRGB).
Color Over(Color top, Color under) {
  // The ground counts as opaque, so the result is too: white at alpha 0.5 over black gives a 0.5
  // grey.
  float a = Clamp01(top.a);
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a), 1};
}

// The right and bottom edges are outside: x 10 with width 5 covers 10 to 14, so boxes side by side
// share no pixel.
bool Covers(const PixelBox& b, int x, int y) { return x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height; }

bool CoversAll(const PixelBox& outer, const PixelBox& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

bool Meets(const PixelBox& a, const PixelBox& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Visible(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return c != ' ' && c != '\t' && c != '\n' && c != '\r'; });
}

}  // namespace

float RelativeLuminance(Color c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(Color a, Color b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  // The 0.05 keeps the divisor above zero; white on black is 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

void ContrastRecorder::Begin(int width, int height, Color background) {
  fills_.clear();
  texts_.clear();
  layer_ = 0;
  frameArea_ = static_cast<float>(width) * static_cast<float>(height);
  // The background is box 0 and opaque, so the downward walk in MeasureOne has a ground to end on
  // for a text inside the frame.
  fills_.push_back({{0, 0, width, height}, {background.r, background.g, background.b, 1}, 0});
}

void ContrastRecorder::Fill(PixelBox box, Color color) {
  if (box.width <= 0 || box.height <= 0 || color.a <= 0.001f) return;
  fills_.push_back({box, color, layer_});
}

void ContrastRecorder::Text(const std::string& text, const std::string& object, PixelBox box, Color color) {
  // Letters all but gone (a fade's last frames) are not read.
  if (box.width <= 0 || box.height <= 0 || color.a < 0.05f || !Visible(text)) return;
  // Boxes with an index below the stored count were drawn before this text, those from it on after
  // it.
  texts_.push_back({text, object, box, color, fills_.size(), layer_});
}

std::optional<ContrastIssue> ContrastRecorder::MeasureOne(const Words& w) const {
  // Boxes drawn after the text lie over it: behind another window, or hidden whole, it
  // is not read; the others are seen through.
  std::vector<const Box*> over;
  for (size_t i = w.fillsBefore; i < fills_.size(); ++i) {
    const Box& f = fills_[i];
    if (!Meets(f.box, w.box)) continue;
    const bool all = CoversAll(f.box, w.box);
    // In a frame of 1000 by 500 the limit is 40000 pixels, such as a 200 by 200 box.
    const bool window = f.color.a >= 0.5f && static_cast<float>(f.box.width) * static_cast<float>(f.box.height) >= 0.08f * frameArea_;
    if (f.layer != w.layer && (window || (all && f.color.a >= 0.15f))) return std::nullopt;
    if (all && f.color.a >= 0.5f) return std::nullopt;
    over.push_back(&f);
  }
  ContrastIssue issue{w.text, w.object, 21, w.color, {}, w.box, false};
  // Under it, only from the last opaque box that hides all below it.
  std::vector<const Box*> under;
  for (size_t i = w.fillsBefore; i-- > 0;) {
    const Box& f = fills_[i];
    if (!Meets(f.box, w.box)) continue;
    under.push_back(&f);
    // Nothing below such a box can show through, so older boxes would add work without changing a
    // colour.
    if (f.color.a >= 0.999f && CoversAll(f.box, w.box)) break;
  }
  // Collected from the top down, but blending has to start at the bottom.
  std::reverse(under.begin(), under.end());
  // The boxes' edges cut the text's box into cells of one colour each.
  std::vector<int> xs{w.box.x, w.box.x + w.box.width}, ys{w.box.y, w.box.y + w.box.height};
  for (const auto* list : {&under, &over})
    for (const Box* f : *list) {
      // Edges strictly inside the text's box make new cuts: a text from x 10 to 50 with a box from
      // 30 to 80 gets the columns 10-30 and 30-50. Sorting and removing doubles below leaves no
      // empty cell.
      for (int x : {f->box.x, f->box.x + f->box.width})
        if (x > w.box.x && x < w.box.x + w.box.width) xs.push_back(x);
      for (int y : {f->box.y, f->box.y + f->box.height})
        if (y > w.box.y && y < w.box.y + w.box.height) ys.push_back(y);
    }
  std::sort(xs.begin(), xs.end());
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  for (size_t i = 0; i + 1 < xs.size(); ++i)
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
      int x = xs[i], y = ys[j];  // a cell's top-left pixel stands for all of it
      Color bg{0, 0, 0, 1};
      for (const Box* f : under)
        if (Covers(f->box, x, y)) bg = Over(f->color, bg);
      Color seen = Over(w.color, bg);
      bool covered = false;
      for (const Box* f : over)
        if (Covers(f->box, x, y)) {
          // Later boxes tint the ground and the letters alike. An opaque one makes both the same
          // colour, which gives a ratio of 1.
          bg = Over(f->color, bg);
          seen = Over(f->color, seen);
          covered = true;
        }
      float r = ContrastRatio(seen, bg);
      if (r < issue.ratio) {
        issue.ratio = r;
        issue.under = bg;
        issue.covered = covered;
      }
    }
  return issue;
}

std::vector<ContrastIssue> ContrastRecorder::Measure() const {
  std::vector<ContrastIssue> all;
  all.reserve(texts_.size());
  for (const Words& w : texts_)
    if (auto i = MeasureOne(w)) all.push_back(std::move(*i));
  // Stable, so texts with equal ratios stay in drawing order.
  std::stable_sort(all.begin(), all.end(), [](const ContrastIssue& a, const ContrastIssue& b) { return a.ratio < b.ratio; });
  return all;
}

std::vector<ContrastIssue> ContrastRecorder::Below(float ratio) const {
  std::vector<ContrastIssue> all = Measure();
  // The list is sorted, so everything from the first ratio that reaches the limit can be cut off
  // at once.
  all.erase(std::find_if(all.begin(), all.end(), [&](const ContrastIssue& i) { return i.ratio >= ratio; }), all.end());
  return all;
}

float ContrastRecorder::Lowest() const {
  float lowest = 21;
  for (const Words& w : texts_)
    if (auto i = MeasureOne(w)) lowest = std::min(lowest, i->ratio);
  return lowest;
}

}  // namespace engine
