#include "window/board_view.h"

#include "window/look.h"

#include <QFrame>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

namespace dolmix {

namespace {

// A sunken border is the style's two-pixel window panel, as a framed label draws it.
constexpr int sunkenBorder = 2;
// Left-aligned text keeps one pixel from the border.
constexpr int textIndent = 1;

int faceOf(ControlId picture) { return (picture.index - layout::firstPicture) % faceCount + 1; }

}  // namespace

BoardView::BoardView()
{
    for (const DesignFont font : {DesignFont::WindowDefault, DesignFont::SheetBold, DesignFont::DieBold})
        fonts_[static_cast<std::size_t>(font)] = fontFor(font);
}

void BoardView::paint(QPainter& painter, const QWidget& window, const QRegion& region, const ShownControls& shown)
{
    for (int i = 0; i < layout::firstCommand; ++i) {
        const ControlId id = controlAt(i);
        const ControlState& state = shown[static_cast<std::size_t>(i)];
        if (!state.visible || !region.intersects(rectOf(id)))
            continue;
        if (design[id.index].kind == Kind::Picture)
            paintPicture(painter, window, id);
        else
            paintLabel(painter, window, id, state);
    }
}

void BoardView::paintLabel(QPainter& painter, const QWidget& window, ControlId id, const ControlState& state)
{
    const ControlSpec& spec = design[id.index];
    QRect area = rectOf(id);
    painter.fillRect(area, toQColor(state.back));
    if (spec.border == Border::Sunken) {
        QStyleOptionFrame frame;
        frame.initFrom(&window);
        frame.rect = area;
        frame.frameShape = QFrame::WinPanel;
        frame.lineWidth = sunkenBorder;
        frame.state |= QStyle::State_Sunken;
        window.style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, &window);
        area.adjust(sunkenBorder, sunkenBorder, -sunkenBorder, -sunkenBorder);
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
    const QPixmap& pixmap = faces_.face(faceOf(id), window.devicePixelRatioF());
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
