#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <array>

namespace dolmix {

// A label that reports a click: press and release on it, as a person clicks. The second press of
// a double click counts as a press too, so quick clicking on a die or a cell is never lost.
class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The six face pictures, decoded once and shared by all thirty picture widgets. The doubled
// pictures are decoded only when a screen with more than one device pixel per pixel asks for them.
class FaceImages {
public:
    const QPixmap& face(int face, qreal devicePixelRatio);

private:
    std::array<QPixmap, 6> normal_;
    std::array<QPixmap, 6> doubled_;
};

// A face picture: drawn stretched over its die, never taking a click, so that a click anywhere on
// the die reaches the die's label beneath.
class FacePicture final : public QWidget {
public:
    FacePicture(QWidget* parent, FaceImages& images, int face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FaceImages& images_;
    int face_;
};

}  // namespace dolmix
