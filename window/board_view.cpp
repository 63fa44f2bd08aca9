#include "window/board_view.h"

#include "window/look.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <qdrawutil.h>
#include <QWidget>

namespace dolmix {

namespace {

// A sunken border is the classic two-pixel window panel, as a framed label draws it.
constexpr int sunkenBorder = 2;

// Left-aligned text keeps one pixel from the border.
constexpr int textIndent = 1;

// A label's background inside the classic sunken panel: the panel's four shades as nested filled
// rectangles, each leaving the lit bottom and right edge of the one before. The same pixels as the
// toolkit's panel drawn with pens, at a fraction of the work; where pixels are scaled the toolkit
// draws the panel.
void fillSunken(QPainter& painter, QRect r, const QColor& back, const QPalette& palette)
{
    if (painter.device()->devicePixelRatio() != 1) {
        painter.fillRect(r, back);
        qDrawWinPanel(&painter, r, palette, true);
        return;
    }
    painter.fillRect(r, palette.light().color());
    painter.fillRect(r.adjusted(0, 0, -1, -1), palette.dark().color());
    painter.fillRect(r.adjusted(1, 1, -1, -1), palette.midlight().color());
    painter.fillRect(r.adjusted(1, 1, -2, -2), palette.shadow().color());
    painter.fillRect(r.adjusted(sunkenBorder, sunkenBorder, -sunkenBorder, -sunkenBorder), back);
}

// The face shown on top of a die, or 0. A face picture covers its die wholly, so neither the die
// nor the faces beneath need painting; decoding a face nobody sees would cost more than the rest.
int topFaceShown(int die, const ShownControls& shown)
{
    return topFace(die, [&shown](ControlId id) { return shown[id.index].visible; });
}

}  // namespace

BoardView::BoardView()
{
    for (const DesignFont font : {DesignFont::WindowDefault, DesignFont::SheetBold, DesignFont::DieBold})
        fonts_[static_cast<std::size_t>(font)] = fontFor(font);
}

void BoardView::paint(QPainter& painter, const QWidget& window, const QRegion& region, const ShownControls& shown,
                      std::optional<ControlId> keyboardFocus)
{
    for (const ControlId id : allControls) {
        if (!isWindowless(id))
            break;  // the widgets lie above all of these, in the design's order
        const ControlState& state = shown[id.index];
        if (!state.visible || !region.intersects(rectOf(id)))
            continue;
        if (isDie(id) || isFacePicture(id)) {
            const int face = topFaceShown(isDie(id) ? dieNumber(id) : dieOfPicture(id), shown);
            const bool isTopFace = isFacePicture(id) && faceOfPicture(id) == face;
            if (face != 0 && !isTopFace)
                continue;
        }
        if (design[id.index].kind == Kind::Picture)
            paintPicture(painter, window, id);
        else
            paintLabel(painter, window, id, state);
    }
    // Last, so that the face pictures lying over a die do not cover its mark.
    if (keyboardFocus && region.intersects(rectOf(*keyboardFocus)))
        paintFocusMark(painter, window, *keyboardFocus);
}

void BoardView::paintFocusMark(QPainter& painter, const QWidget& window, ControlId id)
{
    QStyleOptionFocusRect option;
    option.initFrom(&window);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    // Inside the sunken border, where a button draws its own.
    option.rect = rectOf(id).adjusted(2, 2, -2, -2);
    option.backgroundColor = window.palette().color(QPalette::Window);
    window.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &window);
}

void BoardView::paintLabel(QPainter& painter, const QWidget& window, ControlId id, const ControlState& state)
{
    const ControlSpec& spec = design[id.index];
    QRect area = rectOf(id);
    if (spec.border == Border::Sunken) {
        fillSunken(painter, area, toQColor(state.back), window.palette());
        area.adjust(sunkenBorder, sunkenBorder, -sunkenBorder, -sunkenBorder);
    } else {
        painter.fillRect(area, toQColor(state.back));
    }
    if (state.text.empty())
        return;
    int flags = Qt::TextForceLeftToRight;
    if (spec.align == Align::Centre) {
        flags |= Qt::AlignCenter;
    } else {
        flags |= Qt::AlignLeft | Qt::AlignVCenter;
        area.setLeft(area.left() + textIndent);
    }
    painter.setFont(fonts_[static_cast<std::size_t>(spec.font)]);
    painter.setPen(toQColor(state.fore));
    painter.drawText(area, flags, QString::fromUtf8(state.text.data(), static_cast<qsizetype>(state.text.size())));
}

void BoardView::paintPicture(QPainter& painter, const QWidget& window, ControlId id)
{
    const QPixmap& pixmap = faces_.face(faceOfPicture(id), window.devicePixelRatioF());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rectOf(id), pixmap);
    painter.restore();
}

std::optional<ControlId> BoardView::labelAt(QPoint point, const ShownControls& shown)
{
    for (int i = layout::firstPicture - 1; i >= 0; --i)
        if (shown[static_cast<std::size_t>(i)].visible && rectOf(controlAt(i)).contains(point))
            return controlAt(i);
    return std::nullopt;
}

}  // namespace dolmix
