// ui/window_placement.h -- a stored window position checked against the screens of today.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace ostrel::ui {

// ReachablePosition()
//
// Where a window with the geometry `frame` can be shown so that all of it is on a screen:
// `frame`'s own position when it lies wholly inside one of `screens` (their available areas),
// else the position moved the shortest way onto the screen nearest to it. A window larger than
// that screen keeps its top left corner on it. With no screens, `frame`'s position.
QPoint ReachablePosition(const QRect& frame, const QList<QRect>& screens);

}  // namespace ostrel::ui
