#include "window/main_window.h"

#include "board/design.h"
#include "window/accessibility.h"
#include "window/keys.h"
#include "window/look.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <utility>

namespace dolmix {

namespace {

// Buttons and options keep the style's greyed text when disabled, so a person sees that they are.
void setColourRoles(QWidget* widget, QPalette::ColorRole foreRole, QPalette::ColorRole backRole,
                    const ControlState& state, bool greyWhenDisabled)
{
    QPalette palette = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        if (group != QPalette::Disabled || !greyWhenDisabled)
            palette.setColor(group, foreRole, toQColor(state.fore));
        palette.setColor(group, backRole, toQColor(state.back));
    }
    widget->setPalette(palette);
}

// The player-count options as one group named for assistive technology, which tells a screen
// reader what they choose as the keyboard comes to them. It draws nothing: the options look as
// they always did, and it covers exactly their places, so no click lands on it.
class PlayerCountGroup final : public QGroupBox {
public:
    explicit PlayerCountGroup(QWidget* parent)
        : QGroupBox(QString::fromUtf8(playerCountGroupName.data(), static_cast<qsizetype>(playerCountGroupName.size())),
                    parent)
    {
        setFlat(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

}  // namespace

MainWindow::MainWindow(Game& game)
    : game_(game)
{
    installAccessibility();
    setObjectName(QStringLiteral("Dolmix"));
    setWindowTitle(QStringLiteral("Dolmix"));
    const PixelRect client = toPixels(clientArea);
    setGeometry(client.left, client.top, client.width, client.height);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(windowBackground));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(fontFor(DesignFont::WindowDefault));
    build();

    // Esc presses "Lopetus" wherever the focus is, the read-only text boxes and the board included;
    // F6 and Shift+F6 move the keyboard between the controls, the dice and the sheet from anywhere.
    for (const Key key : windowShortcuts) {
        auto* shortcut = new QShortcut(keySequenceOf(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] { onKey(key); });
    }

    QAccessible::installActivationObserver(this);
}

MainWindow::~MainWindow()
{
    QAccessible::removeActivationObserver(this);
    for (const QAccessible::Id id : accessibleIds_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    if (announcementId_ != 0)
        QAccessible::deleteAccessibleInterface(announcementId_);
}

void MainWindow::build()
{
    // The widgets are made in the design's order, which is also their stacking from bottom to
    // top; all of them lie above the controls the window draws.
    for (const ControlId id : allControls) {
        const ControlState& state = game_.board()[id];
        shown_[id.index] = state;
        if (isWindowless(id))
            continue;
        QWidget* widget = makeWidget(id);
        const QRect r = rectOf(id);
        widget->setObjectName(QString::fromLatin1(nameOf(id).data(), static_cast<qsizetype>(nameOf(id).size())));
        widget->setGeometry(r);
        widgets_[id.index] = widget;
        applyWidget(id, state);
    }

    auto* group = new QButtonGroup(this);
    auto* named = new PlayerCountGroup(this);
    QRect places;
    for (int n = 1; n <= 3; ++n)
        places |= rectOf(playerCountOption(n));
    named->setGeometry(places);
    named->stackUnder(widgetFor(control::bestScoreBox));  // where the options lay among the widgets
    for (int n = 1; n <= 3; ++n) {
        auto* radio = static_cast<QRadioButton*>(widgetFor(playerCountOption(n)));
        group->addButton(radio);
        radio->setParent(named);
        radio->setGeometry(rectOf(playerCountOption(n)).translated(-places.topLeft()));
        radio->setVisible(shown_[playerCountOption(n).index].visible);
    }

    // Tab moves by the board's tab order (focusNextPrevChild), not by Qt's chain of widgets.
    widgetFor(control::throwButton)->setFocus();
}

QWidget* MainWindow::makeWidget(ControlId id)
{
    const ControlSpec& spec = design[id.index];
    const QString text = QString::fromUtf8(spec.text.data(), static_cast<qsizetype>(spec.text.size()));
    switch (spec.kind) {
    case Kind::PushButton: {
        auto* button = new QPushButton(text, this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, id] { deliverClick(id); });
        return button;
    }
    case Kind::RadioButton: {
        auto* radio = new QRadioButton(text, this);
        radio->setAutoFillBackground(true);
        connect(radio, &QRadioButton::clicked, this, [this, id] { deliverClick(id); });
        return radio;
    }
    case Kind::TextBox: {
        auto* box = new QLineEdit(this);
        box->setReadOnly(true);
        box->setFont(fontFor(spec.font));
        box->setTextMargins(0, 0, 0, 0);
        return box;
    }
    case Kind::Label:
    case Kind::Picture:
        break;
    }
    return nullptr;
}

void MainWindow::open()
{
    followTheGameAloud();
    opened_ = true;
    show();
}

bool MainWindow::event(QEvent* event)
{
    // Tab must be caught before the widget moves the focus on with it.
    if (event->type() == QEvent::KeyPress && takeBoardKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Queued, so that it runs once this frame has been painted and shown.
        QMetaObject::invokeMethod(this, &MainWindow::firstFrameShown, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    view_.paint(painter, *this, event->region(), shown_, keyboardFocus());
}

// A click lands where it would on a control of its own: pressed and released on the same label,
// the second press of a double click counting as a press, so quick clicking is never lost.
void MainWindow::mousePressEvent(QMouseEvent* event)
{
    pressed_.reset();
    if (event->button() != Qt::LeftButton)
        return;
    const auto id = BoardView::labelAt(event->position().toPoint(), shown_);
    if (id && shown(*id).enabled)
        pressed_ = id;
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    const auto pressed = std::exchange(pressed_, std::nullopt);
    if (pressed && event->button() == Qt::LeftButton && rectOf(*pressed).contains(event->position().toPoint()))
        deliverClick(*pressed);
}

void MainWindow::deliverClick(ControlId id)
{
    const ClickResult result = game_.click(id);
    applyBoardChanges(result.changes);
    tellWhatTheClickDid(result.outcome);
    if (result.quit)
        emit quitRequested();
}

void MainWindow::applyBoardChanges(const ChangeSet& changes)
{
    lastUpdateCount_ = 0;
    for (const ControlId id : allControls) {
        if (!changes.test(id.index))
            continue;
        const ControlState& state = game_.board()[id];
        ControlState& shown = shown_[id.index];
        // An operation may change a value and change it back; such a control needs no update.
        if (state == shown)
            continue;
        if (isWindowless(id)) {
            if (state.visible != shown.visible) {
                QAccessibleEvent event(accessibleControl(id), state.visible ? QAccessible::ObjectShow : QAccessible::ObjectHide);
                announce(event);
            }
            // Only what is or was visible needs painting, and only the control's own rectangle.
            if (state.visible || shown.visible)
                update(rectOf(id));
        } else {
            applyWidget(id, state, &shown);
        }
        shown = state;
        ++lastUpdateCount_;
    }
    followTheGameAloud();
}

QAccessibleInterface* MainWindow::accessibleControl(ControlId id)
{
    QAccessible::Id& known = accessibleIds_[id.index];
    if (known == 0)
        known = QAccessible::registerAccessibleInterface(makeControlAccessible(this, id));
    return QAccessible::accessibleInterface(known);
}

QAccessibleInterface* MainWindow::announcementAccessible()
{
    if (announcementId_ == 0)
        announcementId_ = QAccessible::registerAccessibleInterface(makeAnnouncementAccessible(this));
    return QAccessible::accessibleInterface(announcementId_);
}

// The words of a click go in one showing of the announcement: Orca speaks the last one shown, so a
// second one at once would replace the first. The changes of names and states stay, for other
// clients; this is what a screen reader speaks at the very step of the key.
void MainWindow::tellWhatTheClickDid(const ClickOutcome& outcome)
{
    if (!announcer_ && !QAccessible::isActive())
        return;
    const QString words = QString::fromStdString(clickWords(outcome));
    if (words.isEmpty())
        return;
    announcement_ = words;
    QAccessibleEvent event(announcementAccessible(), QAccessible::ObjectShow);
    announce(event);
}

bool MainWindow::isAccessibleControl(ControlId id, const QAccessibleInterface* candidate) const
{
    const QAccessible::Id known = accessibleIds_[id.index];
    return known != 0 && QAccessible::accessibleInterface(known) == candidate;
}

// After a click, tells whoever listens how the words of the controls that follow the game changed:
// a new name, a new description, a cell scored. Heitä and the best score box are Qt's own widgets,
// which announce a new name or description themselves. Nobody listening, nothing is worked out.
void MainWindow::followTheGameAloud()
{
    if (!announcer_ && !QAccessible::isActive()) {
        spokenValid_ = false;
        return;
    }
    for (const ControlId id : allControls) {
        if (!followsTheGame(id))
            continue;
        AccessibleControl now = accessibleControlOf(game_.board(), game_.state(), id);
        AccessibleControl& before = spoken_[id.index];
        if (QWidget* widget = widgetFor(id))
            sayOnWidget(widget, now);
        else if (spokenValid_)
            announceChanges(accessibleControl(id), before, now, [this](QAccessibleEvent& event) { announce(event); });
        before = std::move(now);
    }
    spokenValid_ = true;
}

// Qt announces every call of these, changed or not, so they are set only when they change.
void MainWindow::sayOnWidget(QWidget* widget, const AccessibleControl& words)
{
    const QString name = words.name();
    const QString description = words.description();
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void MainWindow::accessibilityActiveChanged(bool active)
{
    if (active && opened_)
        followTheGameAloud();
}

// Only what an operation changes is announced, not the window being filled in as it opens; and
// only to someone listening.
void MainWindow::announce(QAccessibleEvent& event)
{
    if (!opened_)
        return;
    if (announcer_)
        announcer_(event);
    else
        QAccessible::updateAccessibility(&event);
}

void MainWindow::applyWidget(ControlId id, const ControlState& state, const ControlState* shownBefore)
{
    QWidget* widget = widgetFor(id);
    // Rebuilding and resolving a palette with the colours it already has costs more than the
    // rest of an update, so colours are set only when they changed.
    const bool coloursChanged = !shownBefore || shownBefore->fore != state.fore || shownBefore->back != state.back;
    const auto applyColours = [&](QPalette::ColorRole foreRole, QPalette::ColorRole backRole, bool greyWhenDisabled) {
        if (coloursChanged)
            setColourRoles(widget, foreRole, backRole, state, greyWhenDisabled);
    };
    const QString text = QString::fromUtf8(state.text.data(), static_cast<qsizetype>(state.text.size()));
    switch (design[id.index].kind) {
    case Kind::PushButton:
        static_cast<QPushButton*>(widget)->setText(text);
        applyColours(QPalette::ButtonText, QPalette::Button, true);
        break;
    case Kind::RadioButton: {
        auto* radio = static_cast<QRadioButton*>(widget);
        radio->setText(text);
        radio->setChecked(state.selected);
        applyColours(QPalette::WindowText, QPalette::Window, true);
        break;
    }
    case Kind::TextBox:
        static_cast<QLineEdit*>(widget)->setText(text);
        applyColours(QPalette::Text, QPalette::Base, false);
        break;
    case Kind::Label:
    case Kind::Picture:
        break;
    }
    widget->setEnabled(state.enabled);
    widget->setVisible(state.visible);
}

}  // namespace dolmix
