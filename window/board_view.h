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

// A control's place as Qt takes it.
inline QRect rectOf(ControlId id)
{
    const PixelRect r = pixelRectOf(id);
    return {r.left, r.top, r.width, r.height};
}

// Paints the windowless controls and finds which of them a point lies on. It keeps no state of
// the controls: the window hands it what it shows.
class BoardView {
public:
    BoardView();

    // Paints every visible windowless control that meets the region, onto the window's painter.
    // A focus mark, as the style draws one on a focused button, goes round `keyboardFocus`.
    void paint(QPainter& painter, const QWidget& window, const QRegion& region, const ShownControls& shown,
               std::optional<ControlId> keyboardFocus);

    // The topmost visible label under the point. Face pictures let clicks through to their die.
    static std::optional<ControlId> labelAt(QPoint point, const ShownControls& shown);

private:
    void paintLabel(QPainter& painter, const QWidget& window, ControlId id, const ControlState& state);
    void paintPicture(QPainter& painter, const QWidget& window, ControlId id);
    static void paintFocusMark(QPainter& painter, const QWidget& window, ControlId id);

    FaceImages faces_;
    std::array<QFont, 3> fonts_;  // by DesignFont
};

}  // namespace dolmix
