#pragma once

class QWidget;

// Drops the typed space character in `field` (a one-line or multi-line text
// field); every other key passes.
void refuseSpaceKey(QWidget *field);
