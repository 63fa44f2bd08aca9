#pragma once

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <array>
#include <optional>

namespace dolmix {

// A label that reports a click: press and release on it, as a person clicks. The second press of
// a double click counts as a press too, so quick clicking on a die or a cell is never lost.
class ClickableLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent);

    // For assistive technology: a die or a score cell can be pressed like a button, without the
    // keyboard focus that the window's labels never take.
    bool isPressable() const { return pressable_; }
    void setPressable(bool pressable) { pressable_ = pressable; }
    void press() { emit clicked(); }

    // What a screen reader reads as the label's value. Tells whether it changed.
    QString accessibleValue() const { return accessibleValue_; }
    bool setAccessibleValue(const QString& value);

    // Whether a score cell is scored; unset for every other label. Tells whether it changed.
    std::optional<bool> scored() const { return scored_; }
    bool setScored(bool scored);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool pressable_ = false;
    QString accessibleValue_;
    std::optional<bool> scored_;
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
