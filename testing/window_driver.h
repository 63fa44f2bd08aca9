#pragma once

#include "access/keyboard.h"
#include "board/design.h"
#include "window/keys.h"
#include "window/main_window.h"

#include <QPoint>
#include <QTest>
#include <QWindow>

namespace dolmix {

// For the tools that drive the real window: open it and wait until it takes input, and click a
// control where a person would, sent to the top-level window so that whatever lies on top
// there receives it.
inline bool openActiveWindow(MainWindow& window)
{
    window.open();
    window.windowHandle()->requestActivate();
    return QTest::qWaitForWindowActive(&window);
}

inline QPoint clickPoint(ControlId id)
{
    const PixelPoint centre = centreOf(id);
    return {centre.x, centre.y};
}

inline void clickControl(MainWindow& window, ControlId id)
{
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, clickPoint(id));
}

}  // namespace dolmix
