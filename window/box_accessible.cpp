#include "window/box_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>

namespace dolmix {

namespace {

// A read-only box's text, selection and caret, read from the box itself. Qt 6.4's own object for
// a line edit reports each character as a run of attributes of its own, empty at both ends, and
// Orca, which builds the line it speaks from those runs, then drops the last character: "Paras
// tulo selected" for a box that shows "Paras tulos". The box has no attributes: one run, the
// whole text.
class BoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? box()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.readOnly = box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = box()->selectionEnd();
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override
    {
        box()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(box()->text().size()); }

    // Qt 6.4's own helpers never return for a word or a sentence at the offset just past the text,
    // where the caret stands after Tab selected it all, and the game would hang on a screen
    // reader's question: there the text ends, and the last character's word or sentence is meant.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        const int count = characterCount();
        if (count == 0) {
            *startOffset = *endOffset = 0;
            return {};
        }
        return QAccessibleTextInterface::textAtOffset(std::clamp(offset, 0, count - 1), boundary, startOffset,
                                                      endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        const int count = characterCount();
        if (offset >= count - 1) {
            *startOffset = *endOffset = count;
            return {};
        }
        return QAccessibleTextInterface::textAfterOffset(std::max(offset, 0), boundary, startOffset, endOffset);
    }

    // The text is drawn from the left, and always fits: a character lies where the text before it ends.
    QRect characterRect(int offset) const override
    {
        const QString shown = box()->text();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics(box()->font());
        const QRect inside = box()->contentsRect().marginsRemoved(box()->textMargins());
        const int left = inside.left() + lineEditMargin + metrics.horizontalAdvance(shown.left(offset));
        const QRect local(left, inside.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), inside.height());
        return {box()->mapToGlobal(local.topLeft()), local.size()};
    }
    int offsetAtPoint(const QPoint& point) const override { return box()->cursorPositionAt(box()->mapFromGlobal(point)); }
    void scrollToSubstring(int, int) override {}

    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    // The space a line edit leaves between its frame and its text.
    static constexpr int lineEditMargin = 2;
    QLineEdit* box() const { return static_cast<QLineEdit*>(widget()); }
};

}  // namespace

QAccessibleInterface* makeBoxAccessible(QLineEdit* box)
{
    return new BoxAccessible(box);
}

}  // namespace dolmix
