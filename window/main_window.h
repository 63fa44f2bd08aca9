#pragma once

#include "board/board.h"
#include "play/game.h"
#include "window/widgets.h"

#include <QAccessible>
#include <QWidget>
#include <array>
#include <functional>

namespace dolmix {

// The game's only window. It owns one widget per control of the board, built from the design
// table, shows what the board holds and hands every click to the game. It decides nothing itself.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(Game& game);

    // Runs the game's start-up step, brings the widgets up to date and shows the window.
    void open();

    QWidget* widgetFor(ControlId id) const { return widgets_[id.index]; }

    // How many widgets the last operation had to update; the rest were left alone.
    int lastUpdateCount() const { return lastUpdateCount_; }

    // Where changes are announced to assistive technology; Qt's accessibility by default.
    using Announcer = std::function<void(QAccessibleEvent&)>;
    void setAnnouncer(Announcer announcer) { announcer_ = std::move(announcer); }

signals:
    // The game asked to end the program; the application decides what ending means.
    void quitRequested();
    // The window has been painted for the first time; work that can wait may start now.
    void firstFrameShown();

protected:
    bool event(QEvent* event) override;

private:
    void build();
    QWidget* makeWidget(ControlId id);
    void deliverClick(ControlId id);
    void applyBoardChanges();
    void applyControl(ControlId id, const ControlState& state, const ControlState* shownBefore = nullptr);
    void nameForAssistiveTechnology(ControlId id, QWidget* widget);
    void refreshDieValues();
    void announceValue(QWidget* widget, const QString& value);

    Game& game_;
    FaceImages faces_;
    std::array<QWidget*, controlCount> widgets_{};
    std::array<ControlState, controlCount> shown_{};
    int lastUpdateCount_ = 0;
    bool opened_ = false;
    bool painted_ = false;
    Announcer announcer_;
};

}  // namespace dolmix
