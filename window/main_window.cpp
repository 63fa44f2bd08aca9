#include "window/main_window.h"

#include "board/design.h"
#include "window/accessibility.h"
#include "window/look.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace dolmix {

namespace {

PixelRect pixelRectOf(ControlId id) { return toPixels(design[id.index].rect); }

// Buttons and options keep the style's greyed text when disabled, so a person sees that they
// are; labels are never disabled and show their colours as they are.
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

}  // namespace

MainWindow::MainWindow(Game& game)
    : game_(game), announcer_([](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); })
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

    // Esc presses "Lopetus" wherever the focus is, the read-only text boxes included.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { deliverClick(control::Command3); });

    game_.setQuitHandler([this] { emit quitRequested(); });
}

void MainWindow::build()
{
    // Widgets are made in the design's order, which is also its stacking from bottom to top:
    // labels, then each die's pictures with face six uppermost, then buttons, options and boxes.
    for (int i = 0; i < controlCount; ++i) {
        const ControlId id = controlAt(i);
        QWidget* widget = makeWidget(id);
        const PixelRect r = pixelRectOf(id);
        widget->setObjectName(QString::fromLatin1(nameOf(id).data(), static_cast<qsizetype>(nameOf(id).size())));
        widget->setGeometry(r.left, r.top, r.width, r.height);
        widgets_[static_cast<std::size_t>(i)] = widget;
        nameForAssistiveTechnology(id, widget);
        const ControlState& state = game_.board()[id];
        applyControl(id, state);
        shown_[static_cast<std::size_t>(i)] = state;
    }

    refreshDieValues();

    auto* group = new QButtonGroup(this);
    for (int n = 1; n <= 3; ++n)
        group->addButton(static_cast<QRadioButton*>(widgetFor(option(n))));

    // Tab runs through the buttons, the option group and the two boxes, and round again.
    const std::array<ControlId, 8> tabOrder{control::Command1, option(1), option(2), option(3), control::Command2,
                                            control::Command3, control::Text1, control::Text2};
    for (std::size_t i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(widgetFor(tabOrder[i]), widgetFor(tabOrder[i + 1]));
    widgetFor(control::Command1)->setFocus();
}

QWidget* MainWindow::makeWidget(ControlId id)
{
    const ControlSpec& spec = design[id.index];
    const QString text = QString::fromUtf8(spec.text.data(), static_cast<qsizetype>(spec.text.size()));
    switch (spec.kind) {
    case Kind::Label: {
        auto* label = new ClickableLabel(this);
        label->setAutoFillBackground(true);
        label->setFont(fontFor(spec.font));
        label->setAlignment(spec.align == Align::Centre ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
        label->setTextFormat(Qt::PlainText);
        label->setIndent(1);
        if (spec.border == Border::Sunken)
            label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        connect(label, &ClickableLabel::clicked, this, [this, id] { deliverClick(id); });
        return label;
    }
    case Kind::Picture:
        return new FacePicture(this, faces_, (id.index - layout::firstPicture) % faceCount + 1);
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
    }
    return nullptr;
}

void MainWindow::open()
{
    game_.startUp();
    applyBoardChanges();
    opened_ = true;
    show();
}

bool MainWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && !painted_) {
        painted_ = true;
        // Queued, so that it runs once this frame has been painted and shown.
        QMetaObject::invokeMethod(this, &MainWindow::firstFrameShown, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void MainWindow::deliverClick(ControlId id)
{
    game_.click(id);
    applyBoardChanges();
}

void MainWindow::applyBoardChanges()
{
    const ChangeSet changes = game_.board().changes();
    game_.clearChanges();
    lastUpdateCount_ = 0;
    for (int i = 0; i < controlCount; ++i) {
        if (!changes.test(static_cast<std::size_t>(i)))
            continue;
        const ControlState& state = game_.board()[controlAt(i)];
        ControlState& shown = shown_[static_cast<std::size_t>(i)];
        // An operation may change a value and change it back; such a control needs no update.
        if (state == shown)
            continue;
        applyControl(controlAt(i), state, &shown);
        shown = state;
        ++lastUpdateCount_;
    }
    refreshDieValues();
}

void MainWindow::nameForAssistiveTechnology(ControlId id, QWidget* widget)
{
    if (auto* label = qobject_cast<ClickableLabel*>(widget)) {
        if (const auto cell = sheetPositionOf(id)) {
            const std::string_view caption = design[captionOfRow(cell->sheetRow).index].text;
            label->setPressable(isScoreRow(cell->sheetRow));
            label->setAccessibleName(QStringLiteral("%1, pelaaja %2")
                                         .arg(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())))
                                         .arg(cell->player));
        } else if (id.index < layout::firstDie + diceCount) {
            label->setPressable(true);
            label->setAccessibleName(QStringLiteral("Noppa %1").arg(id.index - layout::firstDie + 1));
        }
    } else if (id == control::Text1) {
        widget->setAccessibleName(QStringLiteral("Paras tulos"));
    }
}

// A die's value for assistive technology is the face the window shows on it, as a person sees it.
void MainWindow::refreshDieValues()
{
    for (int die = 1; die <= diceCount; ++die) {
        QString value = QStringLiteral("vapautettu");
        for (int face = faceCount; face >= 1; --face)
            if (game_.board()[facePicture(die, face)].visible) {
                value = QString::number(face);
                break;
            }
        if (static_cast<ClickableLabel*>(widgetFor(dieLabel(die)))->setAccessibleValue(value))
            announceValue(widgetFor(dieLabel(die)), value);
    }
}

// Only what an operation changes is announced, not the window being filled in as it opens.
void MainWindow::announceValue(QWidget* widget, const QString& value)
{
    if (!opened_)
        return;
    QAccessibleValueChangeEvent event(widget, value);
    announcer_(event);
}

void MainWindow::applyControl(ControlId id, const ControlState& state, const ControlState* shownBefore)
{
    QWidget* widget = widgetFor(id);
    // Most updates change a text only. Rebuilding and resolving a palette with the colours it
    // already has costs a throw a tenth of its work, so colours are set only when they changed.
    const bool coloursChanged = !shownBefore || shownBefore->fore != state.fore || shownBefore->back != state.back;
    const auto applyColours = [&](QPalette::ColorRole foreRole, QPalette::ColorRole backRole, bool greyWhenDisabled) {
        if (coloursChanged)
            setColourRoles(widget, foreRole, backRole, state, greyWhenDisabled);
    };
    const QString text = QString::fromUtf8(state.text.data(), static_cast<qsizetype>(state.text.size()));
    switch (design[id.index].kind) {
    case Kind::Label: {
        auto* label = static_cast<ClickableLabel*>(widget);
        label->setText(text);
        applyColours(QPalette::WindowText, QPalette::Window, false);
        if (const auto cell = sheetPositionOf(id)) {
            if (label->setAccessibleValue(text))
                announceValue(label, text);
            if (isScoreRow(cell->sheetRow) && label->setScored(game_.isScored(cell->player, cell->sheetRow)) &&
                opened_) {
                QAccessible::State changed;
                changed.checked = true;
                QAccessibleStateChangeEvent event(label, changed);
                announcer_(event);
            }
        }
        break;
    }
    case Kind::Picture:
        break;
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
    }
    widget->setEnabled(state.enabled);
    widget->setVisible(state.visible);
}

}  // namespace dolmix
