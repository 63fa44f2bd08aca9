#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QSet>
#include <QWidget>

namespace dolmix::bench {

// Sees every paint event of the application: which widgets were painted, and how much of the
// top-level window itself, since the last reset.
class PaintRecorder final : public QObject {
public:
    explicit PaintRecorder(const QWidget& topLevel)
        : topLevel_(topLevel)
    {
    }

    void reset()
    {
        painted_.clear();
        paintEvents_ = 0;
        topLevelArea_ = 0;
    }

    int paintEvents() const { return paintEvents_; }
    const QSet<const QWidget*>& painted() const { return painted_; }
    // Pixels of the top-level window's own background painted, overlapping rects counted once each.
    long topLevelArea() const { return topLevelArea_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            ++paintEvents_;
            painted_.insert(widget);
            if (widget == &topLevel_)
                for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                    topLevelArea_ += static_cast<long>(rect.width()) * rect.height();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QWidget& topLevel_;
    QSet<const QWidget*> painted_;
    int paintEvents_ = 0;
    long topLevelArea_ = 0;
};

}  // namespace dolmix::bench
