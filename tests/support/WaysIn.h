#pragma once

#include <QList>
#include <QString>

class QWidget;

// The ways a user puts text into a field.
enum class WayIn {
    // Key by key. Tab and Enter are their keys (after Tab the user comes back
    // to the field); other control characters are keys carrying them.
    Typed,
    CtrlV,        // from the clipboard with Ctrl+V
    ContextMenu,  // from the clipboard with the paste entry of the field's context menu
    Dropped,      // dragged from elsewhere and dropped on the field
    InputMethod,  // committed by an input method
};

QList<WayIn> allWaysIn();
QString wayInName(WayIn way);

// Puts `text` at the end of `field`: a one-line field, an editable drop-down
// or a multi-line field. Typed into a one-line field, line breaks are left out
// (Enter there presses the dialog's default button).
void enterText(QWidget *field, WayIn way, const QString &text);
