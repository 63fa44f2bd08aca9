#pragma once

#include "board/board.h"
#include "board/design.h"
#include "window/face_images.h"

#include <QFont>
#include <QRect>
#include <array>
#include <optional>

class QPainter;
class QRegion;
class QWidget;

namespace dolmix {

using ShownControls = std::array<ControlState, controlCount>;

// The controls that have no window of their own: the labels (dice, captions, cells, totals) and
// the face pictures. The window draws them itself, from what it last showed of the board, in the
// design's order, which is also their stacking from bottom to top.
constexpr bool isWindowless(ControlId id) { return id.index < layout::firstCommand; }

inline QRect rectOf(ControlId id)
{
    const PixelRect r = toPixels(design[id.index].rect);
    return {r.left, r.top, r.width, r.height};
}

// Paints the windowless controls and finds which of them a point lies on. It keeps no state of
// the controls: the window hands it what it shows.
class BoardView {
public:
    BoardView();

    // Paints every visible windowless control that meets the region, onto the window's painter.
    void paint(QPainter& painter, const QWidget& window, const QRegion& region, const ShownControls& shown);

    // The topmost visible label under the point. Face pictures let clicks through to their die.
    static std::optional<ControlId> labelAt(QPoint point, const ShownControls& shown);

private:
    void paintLabel(QPainter& painter, const QWidget& window, ControlId id, const ControlState& state);
    void paintPicture(QPainter& painter, const QWidget& window, ControlId id);

    FaceImages faces_;
    std::array<QFont, 3> fonts_;  // by DesignFont
};

}  // namespace dolmix
