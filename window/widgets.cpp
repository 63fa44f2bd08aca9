/*
 * Implements the window's clickable labels and die face pictures. ClickableLabel turns a left
 * press followed by a left release inside it into clicked, and its setters report whether anything
 * changed. FaceImages loads each face picture on first request and keeps normal and doubled sets
 * apart. FacePicture draws the cached picture stretched over its whole area.
 */
#include "window/widgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace dolmix {

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent)
{
}

bool ClickableLabel::setAccessibleValue(const QString& value)
{
    // An unchanged value reports false, so the caller can skip telling assistive technology.
    if (value == accessibleValue_)
        return false;
    accessibleValue_ = value;
    return true;
}

bool ClickableLabel::setScored(bool scored)
{
    if (scored_ == scored)
        return false;
    scored_ = scored;
    return true;
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // Any other button clears a pending press, so a right press followed by a left release is no
    // click.
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the label cancels the click; the pending press is dropped either way.
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}

const QPixmap& FaceImages::face(int face, qreal devicePixelRatio)
{
    const bool wantDoubled = devicePixelRatio > 1.0;
    // Any ratio above one, 1.5 for instance, takes the doubled set, marked as ratio 2.0.
    auto& set = wantDoubled ? doubled_ : normal_;
    // The face must be 1 to 6; face 3 uses slot 2.
    QPixmap& pixmap = set[static_cast<std::size_t>(face - 1)];
    // A picture that fails to load stays null, so it is tried again on the next request.
    if (pixmap.isNull()) {
        const QString name = QStringLiteral(":/dolmix/face-%1%2.png").arg(face).arg(wantDoubled ? "@2x" : "");
        pixmap.load(name);
        pixmap.setDevicePixelRatio(wantDoubled ? 2.0 : 1.0);
    }
    return pixmap;
}

FacePicture::FacePicture(QWidget* parent, FaceImages& images, int face)
    : QWidget(parent), images_(images), face_(face)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void FacePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap& pixmap = images_.face(face_, devicePixelRatioF());
    painter.drawPixmap(rect(), pixmap);
}

}  // namespace dolmix
