/*
 * Finds the smallest move that brings a window frame onto a screen, by clamping it to each screen
 * in turn and keeping the nearest result.
 */
#include "ui/window_placement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace ostrel::ui {
namespace {

// The outer max() wins for an oversized window: start 1800, length 400 in 0..1920 gives 1520, but
// length 2000 gives 0, not -80.
int Clamped(int start, int length, int area_start, int area_length) {
  return std::max(area_start, std::min(start, area_start + area_length - length));
}

}  // namespace

QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens) {
  std::optional<QPoint> nearest;
  int nearest_distance = 0;
  for (const QRect& screen : screens) {
    if (screen.contains(frame)) return frame.topLeft();
    const QPoint moved(Clamped(frame.left(), frame.width(), screen.left(), screen.width()),
                       Clamped(frame.top(), frame.height(), screen.top(), screen.height()));
    const int distance = (moved - frame.topLeft()).manhattanLength();
    if (!nearest || distance < nearest_distance) {
      nearest = moved;
      nearest_distance = distance;
    }
  }
  return nearest.value_or(frame.topLeft());
}

}  // namespace ostrel::ui
